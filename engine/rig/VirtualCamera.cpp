/*
 * Builds a rig's pose for a step and moves the rig's object to it. The position comes from the
 * body, or stays where it is; with a look-at target the collider may then change it before the
 * rotation is worked out. A separate query lists the rigs that can currently be shown.
 */
#include "engine/rig/VirtualCamera.h"

#include "engine/core/GameObject.h"
#include "engine/core/Quaternion.h"
#include "engine/rig/CameraCollider.h"
#include "engine/rig/Composer.h"
#include "engine/rig/OrbitalFollow.h"

#include <glm/glm.hpp>

namespace engine {

namespace {

constexpr float kMinAimDistance = 1e-4f;  // m; closer than this there is no direction to aim in

bool Usable(const Behaviour* b) { return b && b->isEnabled(); }

}  // namespace

glm::vec3 VirtualCamera::BodyPosition(float dt, bool snap) {
    auto* body = GetComponent<OrbitalFollow>();
    if (Usable(body) && Follow) return body->Position(*Follow, dt, snap);
    return transform().position();
}

void VirtualCamera::UpdateRig(float dt) {
    glm::vec3 position = BodyPosition(dt, snap_);
    glm::quat rotation = transform().rotation();
    if (const Transform* look = LookAt.get()) {
        const glm::vec3 aimPoint = look->position();
        auto* collider = GetComponent<CameraCollider>();
        // Runs before aiming, so the rotation is computed from the corrected position.
        if (Usable(collider)) position = collider->Resolve(aimPoint, position);
        auto* composer = GetComponent<Composer>();
        if (Usable(composer)) {
            rotation = composer->Aim(position, aimPoint, rotation, dt, snap_);
        } else if (glm::distance(aimPoint, position) > kMinAimDistance) {
            rotation = Quaternion::LookRotation(aimPoint - position);
        }
    }
    transform().SetPositionAndRotation(position, rotation);
    state_ = {position, rotation};
    // Cleared only after the body and the composer have both had their turn, so one snap covers
    // the whole pose.
    snap_ = false;
}

const std::vector<VirtualCamera*>& VirtualCamera::allLive() {
    static std::vector<VirtualCamera*> live;
    live.clear();
    for (VirtualCamera* v : InstanceList<VirtualCamera>::all())
        if (v->isActiveAndEnabled() && !v->isMarkedForDestroy()) live.push_back(v);
    return live;
}

}  // namespace engine

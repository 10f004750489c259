/*
 * Moves its own transform to the pose of one chosen rig, easing over when the choice changes. Both
 * hooks lead to Step, and the flag lets just one of them through. Step updates the rigs before
 * reading a pose, so the pose it reads is this step's.
 */
#include "engine/rig/CameraBrain.h"

#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/rig/StateDrivenCamera.h"
#include "engine/rig/VirtualCamera.h"

#include <glm/gtc/quaternion.hpp>

#include <algorithm>

namespace engine {

void CameraBrain::FixedUpdate() {
    if (updateInFixedStep) Step(Time::deltaTime);
}

void CameraBrain::LateUpdate() {
    if (!updateInFixedStep) Step(Time::deltaTime);
}

VirtualCamera* CameraBrain::liveCamera() const { return live_.get(); }

bool CameraBrain::isBlending() const { return live_ && defaultBlend > 0.0f && blendElapsed_ < defaultBlend; }

void CameraBrain::Cut() { blendElapsed_ = defaultBlend; }

VirtualCamera* CameraBrain::PickLive() {
    if (StateDrivenCamera* sd = stateDrivenCamera.get()) return sd->LiveChild();
    VirtualCamera* best = nullptr;
    // The comparison is strict, so among equal priorities the first in the list wins.
    for (VirtualCamera* v : VirtualCamera::allLive())
        if (!best || v->priority > best->priority) best = v;
    return best;
}

void CameraBrain::Step(float dt) {
    for (VirtualCamera* v : VirtualCamera::allLive()) v->UpdateRig(dt);
    VirtualCamera* live = PickLive();
    if (!live) return;
    // A blend starts from the pose last shown, not from the old rig's, so a change in the middle
    // of a blend carries on without a jump.
    if (live != live_.get()) {
        // The first rig ever is a cut: there is nothing on screen to blend from.
        blendFrom_ = output_;
        blendElapsed_ = hasOutput_ ? 0.0f : defaultBlend;
        live_ = Ref<VirtualCamera>(live);
    } else {
        blendElapsed_ = std::min(blendElapsed_ + dt, std::max(defaultBlend, 0.0f));
    }
    const CameraState& to = live->state();
    if (isBlending()) {
        const float u = blendElapsed_ / defaultBlend;
        // Smoothstep, with zero speed at both ends: a quarter of the way through the time, t is
        // about 0.16.
        const float t = u * u * (3.0f - 2.0f * u);
        output_.position = glm::mix(blendFrom_.position, to.position, t);
        output_.rotation = glm::slerp(blendFrom_.rotation, to.rotation, t);
    } else {
        output_ = to;
    }
    hasOutput_ = true;
    transform().SetPositionAndRotation(output_.position, output_.rotation);
}

}  // namespace engine

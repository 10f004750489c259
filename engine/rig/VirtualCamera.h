#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/InstanceList.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/rig/CameraState.h"

#include <vector>

namespace engine {

/// A camera rig: a pose computed from a follow target and a look-at target, which a CameraBrain
/// copies onto the rendered camera while this rig is live. How the pose is made is the job of
/// the components on the same object:
///
///   body  OrbitalFollow (an offset in the follow target's frame), or the rig's own position
///   aim   Composer (damped turn toward the look-at target), else a plain look at it
///   CameraCollider (when enabled) pulls the position in front of walls between it and the target
///
/// The rig moves its own object to the pose, so it can be seen and parented like any camera.
class VirtualCamera : public Behaviour {
public:
    Ref<Transform> Follow;
    Ref<Transform> LookAt;
    int priority = 10;  ///< without a state-driven camera the brain shows the highest live priority

    /// Computes the pose for a step of `dt` seconds and moves this object there.
    void UpdateRig(float dt);
    const CameraState& state() const { return state_; }
    /// The next update goes straight to its pose, without the damping of its components (a new
    /// target: no glide across the level).
    void Snap() { snap_ = true; }

    /// Rigs that are enabled and active, in creation order.
    /// Valid until the next call (one list reused, so the rig step allocates nothing).
    static const std::vector<VirtualCamera*>& allLive();

protected:
    virtual glm::vec3 BodyPosition(float dt, bool snap);

private:
    CameraState state_;
    bool snap_ = true;
    InstanceList<VirtualCamera>::Entry listed_{this};
};

}  // namespace engine

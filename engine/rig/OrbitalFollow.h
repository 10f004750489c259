#pragma once

#include "engine/core/Behaviour.h"
#include "engine/rig/AxisState.h"
#include "engine/rig/Recentering.h"

#include <glm/glm.hpp>

namespace engine {

class Transform;

/// Body of a rig: sits at `followOffset` in the follow target's frame, turned further about the
/// vertical by the heading axis (an orbit the player can swipe). The frame is the target's
/// heading only: a car rocking on a ramp does not tip the view with it.
class OrbitalFollow : public Behaviour {
public:
    glm::vec3 followOffset{0.0f, 5.0f, -10.0f};  ///< m, x right, y up, z forward of the target
    AxisState xAxis{};                            ///< heading around the target, degrees
    Recentering recenterToTargetHeading{};        ///< eases the heading back behind the target
    float damping = 0.0f;                         ///< s the position takes to catch up (99 %); 0 = rigid

    /// Where the rig sits after a step; `snap` skips the damping.
    glm::vec3 Position(const Transform& target, float dt, bool snap);

    /// Yaw in degrees of a transform's forward projected on the ground (0 = +Z, 90 = +X).
    static float HeadingOf(const Transform& target);

private:
    glm::vec3 last_{0.0f};
};

}  // namespace engine

#pragma once

#include "engine/core/Behaviour.h"

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace engine {

/// Aim of a rig: turns toward the look-at target, the turn about the vertical (horizontal
/// damping) and the tilt (vertical damping) each eased on its own, so the picture lags a
/// swerving car sideways without bobbing up and down.
class Composer : public Behaviour {
public:
    float horizontalDamping = 0.5f;  ///< s to catch 99 % of a change of heading; 0 = locked on
    float verticalDamping = 0.5f;    ///< s for the tilt

    /// The rotation after a step from `previous`; `snap` aims at once.
    glm::quat Aim(const glm::vec3& cameraPosition, const glm::vec3& aimPoint, const glm::quat& previous, float dt,
                  bool snap) const;

    /// Yaw and pitch (degrees, pitch positive looking down) of a direction / rotation.
    static glm::vec2 YawPitchOf(const glm::vec3& direction);
    static glm::quat FromYawPitch(const glm::vec2& yawPitch);
};

}  // namespace engine

#pragma once

#include <glm/glm.hpp>

class btCollisionObject;

namespace engine {

/// Where a wheel touches the ground, as the last physics step saw it.
struct WheelHit {
    glm::vec3 point{0.0f};                   ///< contact point, world space
    glm::vec3 normal{0.0f, 1.0f, 0.0f};      ///< ground normal
    glm::vec3 forwardDir{0.0f, 0.0f, 1.0f};  ///< rolling direction on the ground plane
    glm::vec3 sidewaysDir{1.0f, 0.0f, 0.0f}; ///< to the wheel's right, on the ground plane
    float force = 0.0f;          ///< N, suspension load
    float forwardSlip = 0.0f;    ///< slip ratio; positive while the tyre spins faster than it rolls
    float sidewaysSlip = 0.0f;   ///< slip angle, radians; positive while the contact slides right
    const btCollisionObject* collider = nullptr;
};

} // namespace engine

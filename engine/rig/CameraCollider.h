#pragma once

#include "engine/core/Behaviour.h"
#include "engine/physics/Physics.h"

#include <glm/glm.hpp>

#include <cstdint>

namespace engine {

/// Collision avoidance of a rig: when a collider stands between the look-at target and where the
/// rig wants to be, the rig comes forward to just in front of it. Disable the component to let
/// the rig pass through walls (a finish view that must keep its framing).
class CameraCollider : public Behaviour {
public:
    /// Layers that block the view; the game clears its own vehicle's layer.
    std::uint32_t collideAgainst = Physics::DefaultRaycastLayers;
    float minimumDistanceFromTarget = 1.0f;  ///< m; never closer to the target than this
    float cameraRadius = 0.2f;               ///< m kept between the camera and the wall

    /// The position to use instead of `wanted`, seen from `target`.
    glm::vec3 Resolve(const glm::vec3& target, const glm::vec3& wanted) const;
};

}  // namespace engine

/*
 * Pulls a wanted camera position toward its target along a single ray when something blocks the
 * view.
 */
#include "engine/rig/CameraCollider.h"

#include "engine/physics/RaycastHit.h"

#include <algorithm>

namespace engine {

glm::vec3 CameraCollider::Resolve(const glm::vec3& target, const glm::vec3& wanted) const {
    const glm::vec3 ray = wanted - target;
    const float distance = glm::length(ray);
    if (distance <= minimumDistanceFromTarget) return wanted;
    const glm::vec3 direction = ray / distance;
    RaycastHit hit;
    // Triggers (parking spots, sensor zones) are not walls.
    if (!Physics::Raycast(target, direction, distance + cameraRadius, hit, collideAgainst,
                          QueryTriggerInteraction::Ignore))
        return wanted;
    // The ray reaches cameraRadius beyond the wanted point: with that 5 m away and a wall at 5.1,
    // the default radius keeps 4.9.
    const float kept = std::max(hit.distance - cameraRadius, minimumDistanceFromTarget);
    return kept < distance ? target + direction * kept : wanted;
}

}  // namespace engine

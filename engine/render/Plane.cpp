/*
 * Solves the plane equation for distance: normal (0, 2, 0) through (0, 3, 0) gives -3.
 */
#include "engine/render/Plane.h"

namespace engine {

Plane Plane::FromPointNormal(const glm::vec3& point, const glm::vec3& normal) {
    const glm::vec3 n = glm::normalize(normal);
    return Plane(n, -glm::dot(n, point));
}

}  // namespace engine

#pragma once

#include <glm/glm.hpp>

namespace engine {

/// The plane dot(normal, p) + distance = 0; points on the normal's side are at positive distance.
struct Plane {
    glm::vec3 normal{0.0f, 1.0f, 0.0f};  ///< unit length
    float distance = 0.0f;

    Plane() = default;
    Plane(const glm::vec3& n, float d) : normal(n), distance(d) {}
    /// Through `point`, facing `normal` (normalised here).
    static Plane FromPointNormal(const glm::vec3& point, const glm::vec3& normal);

    float GetDistanceToPoint(const glm::vec3& p) const { return glm::dot(normal, p) + distance; }
    bool GetSide(const glm::vec3& p) const { return GetDistanceToPoint(p) > 0.0f; }
};

}  // namespace engine

/*
 * Turns the radius and centre into a Bullet sphere and a bounding box, both through one scaled
 * radius so that they agree for the same scale.
 */
#include "engine/physics/SphereCollider.h"

#include <btBulletCollisionCommon.h>

#include <algorithm>
#include <cmath>

namespace engine {

namespace {
float ScaledRadius(float radius, const glm::vec3& scale)
{
    const glm::vec3 s = glm::abs(scale);
    // Radius 0.5 under scale (1, -3, 2) gives 1.5; the floor keeps a zero radius or scale from
    // giving an empty sphere.
    return std::max(std::abs(radius) * std::max({s.x, s.y, s.z}), 1e-4f);
}
} // namespace

std::unique_ptr<btCollisionShape> SphereCollider::MakeShape(const glm::vec3& scale) const
{
    return std::make_unique<btSphereShape>(ScaledRadius(radius, scale));
}

Bounds SphereCollider::ShapeBounds(const glm::mat4& m, const glm::vec3& lossyScale) const
{
    const glm::vec3 c = glm::vec3(m * glm::vec4(center, 1.0f));
    return Bounds(c, glm::vec3(2.0f * ScaledRadius(radius, lossyScale)));
}

} // namespace engine

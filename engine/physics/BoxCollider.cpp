#include "engine/physics/BoxCollider.h"

#include "engine/physics/BulletConvert.h"

#include <btBulletCollisionCommon.h>

#include <algorithm>
#include <cmath>

namespace engine {

namespace {
// Bullet keeps a box's collision margin inside its faces; a box thinner than twice the margin would
// turn inside out, so small boxes (the car's corner sensors) get a margin they can hold.
constexpr float kMargin = 0.04f;     ///< m, Bullet's default
constexpr float kMinHalf = 1e-4f;    ///< m
} // namespace

std::unique_ptr<btCollisionShape> BoxCollider::MakeShape(const glm::vec3& scale) const
{
    const glm::vec3 half = glm::max(glm::abs(size * scale) * 0.5f, glm::vec3(kMinHalf));
    auto box = std::make_unique<btBoxShape>(toBullet(half));
    box->setMargin(std::min(kMargin, 0.25f * std::min({half.x, half.y, half.z})));
    return box;
}

Bounds BoxCollider::ShapeBounds(const glm::mat4& m, const glm::vec3&) const
{
    // The box of a transformed box: centre through the matrix, half-size through |linear part|.
    const glm::vec3 c = glm::vec3(m * glm::vec4(center, 1.0f));
    const glm::vec3 half = glm::abs(size) * 0.5f;
    glm::vec3 extents(0.0f);
    for (int row = 0; row < 3; ++row)
        for (int col = 0; col < 3; ++col)
            extents[row] += std::abs(m[col][row]) * half[col];
    return Bounds(c, extents * 2.0f);
}

} // namespace engine

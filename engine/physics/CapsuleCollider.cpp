/*
 * Makes a Bullet capsule and its world box from a radius, a height and an axis, both sized by
 * Dimensions so that they agree.
 */
#include "engine/physics/CapsuleCollider.h"

#include <btBulletCollisionCommon.h>

#include <algorithm>
#include <cmath>

namespace engine {

void CapsuleCollider::Dimensions(const glm::vec3& scale, float& r, float& halfSegment) const
{
    const glm::vec3 s = glm::abs(scale);
    const int a = axis();
    const float across = std::max(s[(a + 1) % 3], s[(a + 2) % 3]);
    // The larger cross scale counts, as a capsule stays round. At unit scale, radius 0.5 and
    // height 2 give a half segment of 1 - 0.5 = 0.5.
    r = std::max(std::abs(radius) * across, 1e-4f);
    // A capsule shorter than its two caps is a sphere.
    halfSegment = std::max(0.5f * std::abs(height) * s[a] - r, 0.0f);
}

std::unique_ptr<btCollisionShape> CapsuleCollider::MakeShape(const glm::vec3& scale) const
{
    float r = 0.0f, half = 0.0f;
    Dimensions(scale, r, half);
    // Bullet takes the length between the cap centres, not the height from end to end.
    switch (axis()) {
    case 0: return std::make_unique<btCapsuleShapeX>(r, 2.0f * half);
    case 2: return std::make_unique<btCapsuleShapeZ>(r, 2.0f * half);
    default: return std::make_unique<btCapsuleShape>(r, 2.0f * half);
    }
}

Bounds CapsuleCollider::ShapeBounds(const glm::mat4& m, const glm::vec3& lossyScale) const
{
    float r = 0.0f, half = 0.0f;
    Dimensions(lossyScale, r, half);
    glm::vec3 axisDir(0.0f);
    axisDir[axis()] = 1.0f;
    const glm::vec3 c = glm::vec3(m * glm::vec4(center, 1.0f));
    // A zero scale can flatten the axis to nothing, which normalize would divide by.
    const glm::vec3 along = glm::length(glm::vec3(m * glm::vec4(axisDir, 0.0f))) > 0.0f
                                ? glm::normalize(glm::vec3(m * glm::vec4(axisDir, 0.0f)))
                                : axisDir;
    const glm::vec3 reach = glm::abs(along) * half + glm::vec3(r);
    return Bounds(c, reach * 2.0f);
}

} // namespace engine

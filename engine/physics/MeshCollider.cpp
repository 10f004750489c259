#include "engine/physics/MeshCollider.h"

#include "engine/physics/BulletConvert.h"

#include <btBulletCollisionCommon.h>

#include <limits>

namespace engine {

namespace {
// Bullet grows a hull by its margin; a small one keeps the collision surface on the faces the
// player sees and the wheels' exact ray casts find.
constexpr float kHullMargin = 0.005f;   ///< m
} // namespace

std::vector<glm::vec3> MeshCollider::Box()
{
    std::vector<glm::vec3> p;
    for (float x : {-0.5f, 0.5f})
        for (float y : {-0.5f, 0.5f})
            for (float z : {-0.5f, 0.5f})
                p.emplace_back(x, y, z);
    return p;
}

std::vector<glm::vec3> MeshCollider::Wedge()
{
    return {{-0.5f, -0.5f, -0.5f}, {0.5f, -0.5f, -0.5f}, {-0.5f, -0.5f, 0.5f},
            {0.5f, -0.5f, 0.5f},   {-0.5f, 0.5f, 0.5f},  {0.5f, 0.5f, 0.5f}};
}

std::unique_ptr<btCollisionShape> MeshCollider::MakeShape(const glm::vec3& scale) const
{
    if (points.size() < 4)
        return nullptr;
    auto hull = std::make_unique<btConvexHullShape>();
    for (const glm::vec3& p : points)
        hull->addPoint(toBullet(p * scale), false);
    hull->recalcLocalAabb();
    hull->setMargin(kHullMargin);
    // Face planes, for exact ray casts (Bullet's own miss large hulls now and then).
    if (!hull->initializePolyhedralFeatures())
        return nullptr;
    return hull;
}

Bounds MeshCollider::ShapeBounds(const glm::mat4& m, const glm::vec3&) const
{
    if (points.empty())
        return Bounds(glm::vec3(m[3]), glm::vec3(0.0f));
    glm::vec3 lo(std::numeric_limits<float>::max());
    glm::vec3 hi(std::numeric_limits<float>::lowest());
    for (const glm::vec3& p : points) {
        const glm::vec3 w = glm::vec3(m * glm::vec4(p, 1.0f));
        lo = glm::min(lo, w);
        hi = glm::max(hi, w);
    }
    return Bounds((lo + hi) * 0.5f, hi - lo);
}

} // namespace engine

#include "engine/physics/ClosestRayCast.h"

#include "engine/physics/BulletConvert.h"
#include "engine/physics/PhysicsWorld.h"

#include <BulletCollision/NarrowPhaseCollision/btRaycastCallback.h>
#include <btBulletCollisionCommon.h>

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace engine {

ClosestRayCast::ClosestRayCast(const RayQuery& query, const btVector3& origin,
                               const btVector3& direction, float length)
    : query_(query), origin_(origin), direction_(direction), length_(length), best_(length),
      normal_(0.0f, 1.0f, 0.0f)
{
    for (int i = 0; i < 3; ++i) {
        m_rayDirectionInverse[i] = direction[i] == 0.0f ? BT_LARGE_FLOAT : 1.0f / direction[i];
        m_signs[i] = m_rayDirectionInverse[i] < 0.0f;
    }
    m_lambda_max = length;
}

bool ClosestRayCast::accepts(const btBroadphaseProxy& proxy) const
{
    if ((static_cast<std::uint32_t>(proxy.m_collisionFilterGroup) & query_.layerMask) == 0)
        return false;
    const auto* object = static_cast<const btCollisionObject*>(proxy.m_clientObject);
    if (!query_.hitTriggers && PhysicsWorld::isTrigger(*object))
        return false;
    return std::find(query_.ignore.begin(), query_.ignore.end(), object) == query_.ignore.end();
}

bool ClosestRayCast::process(const btBroadphaseProxy* proxy)
{
    if (proxy == nullptr || proxy->m_clientObject == nullptr || !accepts(*proxy))
        return true;
    const auto* object = static_cast<const btCollisionObject*>(proxy->m_clientObject);
    testShape(*object, *object->getCollisionShape(), object->getWorldTransform());
    return true;
}

void ClosestRayCast::testShape(const btCollisionObject& object, const btCollisionShape& shape,
                               const btTransform& transform)
{
    if (shape.getShapeType() == BOX_SHAPE_PROXYTYPE) {
        testBox(object, static_cast<const btBoxShape&>(shape).getHalfExtentsWithMargin(), transform);
    } else if (shape.getShapeType() == COMPOUND_SHAPE_PROXYTYPE) {
        const auto& compound = static_cast<const btCompoundShape&>(shape);
        for (int i = 0; i < compound.getNumChildShapes(); ++i)
            testShape(object, *compound.getChildShape(i), transform * compound.getChildTransform(i));
    } else {
        testWithBullet(object, shape, transform);
    }
}

void ClosestRayCast::testBox(const btCollisionObject& object, const btVector3& halfExtents,
                             const btTransform& transform)
{
    // Slabs in the box's frame. A ray that starts inside does not hit that box, as with every other
    // shape: a wheel whose hub dipped into a kerb still finds the road below.
    const btMatrix3x3& basis = transform.getBasis();
    const btVector3 o = basis.transpose() * (origin_ - transform.getOrigin());
    const btVector3 d = basis.transpose() * direction_;
    float enter = -BT_LARGE_FLOAT;
    float leave = BT_LARGE_FLOAT;
    int axis = -1;
    for (int i = 0; i < 3; ++i) {
        const float h = halfExtents[i];
        if (std::fabs(d[i]) < 1e-9f) {
            if (o[i] < -h || o[i] > h)
                return;
            continue;
        }
        float t0 = (-h - o[i]) / d[i];
        float t1 = (h - o[i]) / d[i];
        if (t0 > t1)
            std::swap(t0, t1);
        if (t0 > enter) {
            enter = t0;
            axis = i;
        }
        leave = std::min(leave, t1);
        if (enter > leave)
            return;
    }
    if (axis < 0 || enter < 0.0f || enter >= best_)
        return;
    btVector3 local(0.0f, 0.0f, 0.0f);
    local[axis] = d[axis] > 0.0f ? -1.0f : 1.0f;
    record(enter, basis * local, object);
}

void ClosestRayCast::testWithBullet(const btCollisionObject& object, const btCollisionShape& shape,
                                    const btTransform& transform)
{
    const btVector3 to = origin_ + direction_ * length_;
    btCollisionWorld::ClosestRayResultCallback callback(origin_, to);
    callback.m_flags |= btTriangleRaycastCallback::kF_UseGjkConvexCastRaytest;
    callback.m_closestHitFraction = best_ / length_;
    btTransform from(btQuaternion::getIdentity(), origin_);
    btTransform toTransform(btQuaternion::getIdentity(), to);
    btCollisionWorld::rayTestSingle(from, toTransform, const_cast<btCollisionObject*>(&object),
                                    &shape, transform, callback);
    if (callback.hasHit())
        record(callback.m_closestHitFraction * length_, callback.m_hitNormalWorld, object);
}

void ClosestRayCast::record(float distance, const btVector3& normal, const btCollisionObject& object)
{
    if (distance >= best_ && object_ != nullptr)
        return;
    best_ = distance;
    normal_ = normal;
    object_ = &object;
    m_lambda_max = distance;   // nothing farther can win: let the broadphase prune it
}

RayHit ClosestRayCast::hit() const
{
    RayHit hit;
    hit.distance = best_;
    hit.point = toGlm(origin_ + direction_ * best_);
    glm::vec3 n = toGlm(normal_);
    const float len = glm::length(n);
    n = len > 0.0f ? n / len : -toGlm(direction_);
    hit.normal = glm::dot(n, toGlm(direction_)) > 0.0f ? -n : n;
    hit.object = object_;
    return hit;
}

} // namespace engine

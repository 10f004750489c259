/*
 * Finds the nearest hit of one ray by testing the candidates a broadphase hands to process. Each
 * candidate is filtered, then testShape sends its shape to the exact box or hull test or to
 * Bullet's own ray test, going into compounds child by child. The tests share best_, the nearest
 * distance so far, which starts at the ray's length and shrinks as record stores hits, so later
 * shapes are held to a tighter limit. Once the candidates are done, hit turns the stored values
 * into a RayHit.
 */
#include "engine/physics/ClosestRayCast.h"

#include "engine/physics/BulletConvert.h"
#include "engine/physics/PhysicsWorld.h"

#include <BulletCollision/CollisionShapes/btConvexPolyhedron.h>
#include <BulletCollision/NarrowPhaseCollision/btRaycastCallback.h>
#include <btBulletCollisionCommon.h>

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace engine {

// The query is held by reference and must outlive this object.
ClosestRayCast::ClosestRayCast(const RayQuery& query, const btVector3& origin,
                               const btVector3& direction, float length)
    : query_(query), origin_(origin), direction_(direction), length_(length), best_(length),
      normal_(0.0f, 1.0f, 0.0f)
{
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
    // Returns true for rejected candidates too, since a nearer hit may still follow.
    if (proxy == nullptr || proxy->m_clientObject == nullptr || !accepts(*proxy))
        return true;
    const auto* object = static_cast<const btCollisionObject*>(proxy->m_clientObject);
    testShape(*object, *object->getCollisionShape(), object->getWorldTransform(), -1);
    return true;
}

void ClosestRayCast::testShape(const btCollisionObject& object, const btCollisionShape& shape,
                               const btTransform& transform, int child)
{
    if (shape.getShapeType() == BOX_SHAPE_PROXYTYPE) {
        testBox(object, static_cast<const btBoxShape&>(shape).getHalfExtentsWithMargin(), transform, child);
    } else if (shape.getShapeType() == COMPOUND_SHAPE_PROXYTYPE) {
        const auto& compound = static_cast<const btCompoundShape&>(shape);
        // Only the outermost index is kept: a hit in child 1 of a compound that is itself child 3
        // is recorded as 3.
        for (int i = 0; i < compound.getNumChildShapes(); ++i)
            testShape(object, *compound.getChildShape(i), transform * compound.getChildTransform(i),
                      child < 0 ? i : child);
    } else if (shape.getShapeType() != CONVEX_HULL_SHAPE_PROXYTYPE ||
               !testHull(object, shape, transform, child)) {
        testWithBullet(object, shape, transform, child);
    }
}

// True means the hull has been dealt with, hit or miss; only false sends the caller on to Bullet's
// test.
bool ClosestRayCast::testHull(const btCollisionObject& object, const btCollisionShape& shape,
                              const btTransform& transform, int child)
{
    // Bullet has no polyhedron for a hull until its polyhedral features are initialised, and fewer
    // than four planes cannot enclose a volume.
    const btConvexPolyhedron* hull = static_cast<const btPolyhedralConvexShape&>(shape).getConvexPolyhedron();
    if (hull == nullptr || hull->m_faces.size() < 4)
        return false;
    // Clip the ray against every face plane (n·x + d <= 0 inside), in the hull's frame. As for
    // boxes, a ray that starts inside does not hit.
    const btMatrix3x3& basis = transform.getBasis();
    // The basis is a pure rotation, so its transpose is its inverse and distances along the ray
    // are the same in both frames.
    const btVector3 o = basis.transpose() * (origin_ - transform.getOrigin());
    const btVector3 d = basis.transpose() * direction_;
    float enter = -BT_LARGE_FLOAT;
    float leave = BT_LARGE_FLOAT;
    int face = -1;
    for (int i = 0; i < hull->m_faces.size(); ++i) {
        const btScalar* plane = hull->m_faces[i].m_plane;
        const btVector3 n(plane[0], plane[1], plane[2]);
        const float distance = n.dot(o) + plane[3];
        const float along = n.dot(d);
        if (std::fabs(along) < 1e-9f) {
            if (distance > 0.0f)
                return true;   // parallel and outside: no hit
            continue;
        }
        // A plane faced head-on (along = -1) from 5 m outside gives t = 5. The ray is inside the
        // hull from the last plane it enters to the first it leaves; once enter passes leave, that
        // stretch is empty.
        const float t = -distance / along;
        if (along < 0.0f) {
            if (t > enter) {
                enter = t;
                face = i;
            }
        } else {
            leave = std::min(leave, t);
        }
        if (enter > leave)
            return true;
    }
    // A negative enter means the ray starts inside the hull or already past it.
    if (face < 0 || enter < 0.0f || enter >= best_)
        return true;
    const btScalar* plane = hull->m_faces[face].m_plane;
    record(enter, basis * btVector3(plane[0], plane[1], plane[2]), object, child);
    return true;
}

void ClosestRayCast::testBox(const btCollisionObject& object, const btVector3& halfExtents,
                             const btTransform& transform, int child)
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
        // For h = 1, o = -5 and d = 1 the slab spans t = 4 to 6. A ray running the other way gets
        // the two swapped, hence the reordering.
        float t0 = (-h - o[i]) / d[i];
        float t1 = (h - o[i]) / d[i];
        if (t0 > t1)
            std::swap(t0, t1);
        // The slab entered last holds the face that is hit, so its axis gives the normal.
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
    // A ray moving towards positive values enters through the negative face, so the normal points
    // against it.
    local[axis] = d[axis] > 0.0f ? -1.0f : 1.0f;
    record(enter, basis * local, object, child);
}

void ClosestRayCast::testWithBullet(const btCollisionObject& object, const btCollisionShape& shape,
                                    const btTransform& transform, int child)
{
    const btVector3 to = origin_ + direction_ * length_;
    btCollisionWorld::ClosestRayResultCallback callback(origin_, to);
    callback.m_flags |= btTriangleRaycastCallback::kF_UseGjkConvexCastRaytest;
    // Presetting the fraction makes Bullet pass over hits beyond best_. With length 10 and best_ 4
    // it starts at 0.4, and a hit at 0.25 is recorded as 2.5 m.
    callback.m_closestHitFraction = best_ / length_;
    btTransform from(btQuaternion::getIdentity(), origin_);
    btTransform toTransform(btQuaternion::getIdentity(), to);
    btCollisionWorld::rayTestSingle(from, toTransform, const_cast<btCollisionObject*>(&object),
                                    &shape, transform, callback);
    if (callback.hasHit())
        record(callback.m_closestHitFraction * length_, callback.m_hitNormalWorld, object, child);
}

void ClosestRayCast::record(float distance, const btVector3& normal, const btCollisionObject& object,
                            int child)
{
    // On a tie the earlier hit stays. While there is no hit yet, one right at the ray's full
    // length is still taken.
    if (distance >= best_ && object_ != nullptr)
        return;
    best_ = distance;
    normal_ = normal;
    object_ = &object;
    child_ = child;
}

RayHit ClosestRayCast::hit() const
{
    RayHit hit;
    // With nothing recorded, this is the ray's length, the point is its far end and the object is
    // null.
    hit.distance = best_;
    hit.point = toGlm(origin_ + direction_ * best_);
    glm::vec3 n = toGlm(normal_);
    const float len = glm::length(n);
    // The normal is made unit length and turned to face the ray's origin, whichever side of a
    // surface was struck. A zero normal becomes the reversed ray direction.
    n = len > 0.0f ? n / len : -toGlm(direction_);
    hit.normal = glm::dot(n, toGlm(direction_)) > 0.0f ? -n : n;
    hit.object = object_;
    hit.childIndex = child_;
    return hit;
}

} // namespace engine

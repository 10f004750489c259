#pragma once

#include "engine/physics/RayHit.h"
#include "engine/physics/RayQuery.h"

#include <BulletCollision/BroadphaseCollision/btBroadphaseInterface.h>
#include <LinearMath/btTransform.h>

class btCollisionObject;
class btCollisionShape;

namespace engine {

/// The closest hit of one ray among the broadphase's candidates (the objects whose bounds overlap
/// the ray's bounds), filtered by a RayQuery.
///
/// Boxes and convex hulls with face planes (alone or inside compounds) are intersected exactly:
/// Bullet's convex ray casts miss large boxes outright (a wheel lost its 1 km ground at random) and
/// stop millimetres short of small ones; ramps are hulls. Every other shape goes through Bullet's
/// own narrow phase. The hit remembers which compound child it was.
class ClosestRayCast : public btBroadphaseAabbCallback {
public:
    /// `direction` must be unit length and `length` positive.
    ClosestRayCast(const RayQuery& query, const btVector3& origin, const btVector3& direction,
                   float length);

    bool process(const btBroadphaseProxy* proxy) override;

    bool hasHit() const { return object_ != nullptr; }
    RayHit hit() const;

private:
    bool accepts(const btBroadphaseProxy& proxy) const;
    void testShape(const btCollisionObject& object, const btCollisionShape& shape,
                   const btTransform& transform, int child);
    void testBox(const btCollisionObject& object, const btVector3& halfExtents,
                 const btTransform& transform, int child);
    /// False when the hull has no face planes (then Bullet's test is used).
    bool testHull(const btCollisionObject& object, const btCollisionShape& shape,
                  const btTransform& transform, int child);
    void testWithBullet(const btCollisionObject& object, const btCollisionShape& shape,
                        const btTransform& transform, int child);
    void record(float distance, const btVector3& normal, const btCollisionObject& object, int child);

    const RayQuery& query_;
    btVector3 origin_;
    btVector3 direction_;
    float length_;
    float best_;
    btVector3 normal_;
    const btCollisionObject* object_ = nullptr;
    int child_ = -1;
};

} // namespace engine

#pragma once

#include "engine/physics/RayHit.h"
#include "engine/physics/RayQuery.h"

#include <BulletCollision/BroadphaseCollision/btBroadphaseInterface.h>
#include <LinearMath/btTransform.h>

class btCollisionObject;
class btCollisionShape;

namespace engine {

/// The closest hit of one ray among the broadphase's candidates, filtered by a RayQuery.
///
/// Boxes (alone or inside compounds) are intersected exactly: Bullet's convex ray casts miss large
/// boxes outright (a wheel lost its 1 km ground at random) and stop millimetres short of small ones.
/// Every other shape goes through Bullet's own narrow phase.
class ClosestRayCast : public btBroadphaseRayCallback {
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
                   const btTransform& transform);
    void testBox(const btCollisionObject& object, const btVector3& halfExtents,
                 const btTransform& transform);
    void testWithBullet(const btCollisionObject& object, const btCollisionShape& shape,
                        const btTransform& transform);
    void record(float distance, const btVector3& normal, const btCollisionObject& object);

    const RayQuery& query_;
    btVector3 origin_;
    btVector3 direction_;
    float length_;
    float best_;
    btVector3 normal_;
    const btCollisionObject* object_ = nullptr;
};

} // namespace engine

/*
 * Decides which Bullet objects may pair and how the surfaces of a contact combine. The pair filter
 * rejects pairs in the broadphase by layer, body and mobility; those that pass reach the near
 * callback, which runs the narrowphase itself for tagged trigger pairs and leaves the others to
 * Bullet. Both are set per world, but the combine callbacks are process-wide globals, so a count
 * of installs saves them on the first and restores them on the last. Each Install therefore needs
 * one matching Uninstall.
 */
#include "engine/physics/CollisionFiltering.h"

#include "engine/physics/ColliderTag.h"
#include "engine/physics/PhysicsWorld.h"

#include <BulletCollision/CollisionDispatch/btCollisionObjectWrapper.h>
#include <BulletCollision/CollisionDispatch/btManifoldResult.h>
#include <btBulletDynamicsCommon.h>

namespace engine {

namespace {

bool LayersAllow(const btBroadphaseProxy* a, const btBroadphaseProxy* b)
{
    // Both directions must agree: if a's mask includes b's group but b's mask lacks a's, the pair
    // is refused.
    return (a->m_collisionFilterGroup & b->m_collisionFilterMask) != 0 &&
           (b->m_collisionFilterGroup & a->m_collisionFilterMask) != 0;
}

struct PairFilter : btOverlapFilterCallback {
    bool needBroadphaseCollision(btBroadphaseProxy* a, btBroadphaseProxy* b) const override
    {
        if (!LayersAllow(a, b))
            return false;
        const ColliderTag* ta = ColliderTag::Of(static_cast<const btCollisionObject*>(a->m_clientObject));
        const ColliderTag* tb = ColliderTag::Of(static_cast<const btCollisionObject*>(b->m_clientObject));
        // An untagged object gets only the layer test, which is why that test comes before the tag
        // lookup.
        if (ta == nullptr || tb == nullptr)
            return true;
        if (ta->body == nullptr && tb->body == nullptr)
            return false;
        // At least one side has a body by now, so equal pointers mean one shared body and not two
        // static colliders.
        if (ta->body == tb->body)
            return false;
        // Solid against solid needs one side the solver can move: kinematic against static or
        // kinematic neither pushes nor reports.
        const auto* oa = static_cast<const btCollisionObject*>(a->m_clientObject);
        const auto* ob = static_cast<const btCollisionObject*>(b->m_clientObject);
        return PhysicsWorld::isTrigger(*oa) || PhysicsWorld::isTrigger(*ob) ||
               !oa->isStaticOrKinematicObject() || !ob->isStaticOrKinematicObject();
    }
};

// It holds no state, so one instance serves every world, and static storage keeps it alive while
// worlds point at it.
PairFilter filter;

void NearCallback(btBroadphasePair& pair, btCollisionDispatcher& dispatcher, const btDispatcherInfo& info)
{
    auto* a = static_cast<btCollisionObject*>(pair.m_pProxy0->m_clientObject);
    auto* b = static_cast<btCollisionObject*>(pair.m_pProxy1->m_clientObject);
    const bool trigger = PhysicsWorld::isTrigger(*a) || PhysicsWorld::isTrigger(*b);
    const ColliderTag* ta = ColliderTag::Of(a);
    const ColliderTag* tb = ColliderTag::Of(b);
    if (!trigger || ta == nullptr || tb == nullptr) {
        btCollisionDispatcher::defaultNearCallback(pair, dispatcher, info);
        return;
    }
    if (ta->body == nullptr && tb->body == nullptr)
        return;
    // Bullet's default near callback without its needsCollision test (which skips kinematic and
    // static pairs, and sleeping ones).
    btCollisionObjectWrapper wrap0(nullptr, a->getCollisionShape(), a, a->getWorldTransform(), -1, -1);
    btCollisionObjectWrapper wrap1(nullptr, b->getCollisionShape(), b, b->getWorldTransform(), -1, -1);
    // The algorithm stays on the pair and is reused in later steps, so the lookup runs only while
    // the pair has none.
    if (!pair.m_algorithm)
        pair.m_algorithm = dispatcher.findAlgorithm(&wrap0, &wrap1, nullptr, BT_CONTACT_POINT_ALGORITHMS);
    if (!pair.m_algorithm)
        return;
    btManifoldResult result(&wrap0, &wrap1);
    // This fills the manifold that ContactTracker reads after the step. It runs the discrete test
    // whatever mode `info` asks for.
    pair.m_algorithm->processCollision(&wrap0, &wrap1, info, &result);
}

btScalar AverageFriction(const btCollisionObject* a, const btCollisionObject* b)
{
    // Friction 0.2 against 0.8 gives 0.5, where a product would give 0.16.
    return 0.5f * (a->getFriction() + b->getFriction());
}

btScalar AverageRestitution(const btCollisionObject* a, const btCollisionObject* b)
{
    return 0.5f * (a->getRestitution() + b->getRestitution());
}

CalculateCombinedCallback savedFriction = nullptr;
CalculateCombinedCallback savedRestitution = nullptr;
int installed = 0;

} // namespace

void CollisionFiltering::Install(PhysicsWorld& world)
{
    world.bullet().getPairCache()->setOverlapFilterCallback(&filter);
    static_cast<btCollisionDispatcher*>(world.bullet().getDispatcher())->setNearCallback(&NearCallback);
    // Saving only on the first install matters: a second save would record the averaging functions
    // as the originals, and the last Uninstall would then leave them in place.
    if (installed++ == 0) {
        savedFriction = gCalculateCombinedFrictionCallback;
        savedRestitution = gCalculateCombinedRestitutionCallback;
        gCalculateCombinedFrictionCallback = &AverageFriction;
        gCalculateCombinedRestitutionCallback = &AverageRestitution;
    }
}

void CollisionFiltering::Uninstall(PhysicsWorld& world)
{
    world.bullet().getPairCache()->setOverlapFilterCallback(nullptr);
    static_cast<btCollisionDispatcher*>(world.bullet().getDispatcher())
        ->setNearCallback(&btCollisionDispatcher::defaultNearCallback);
    // With two worlds the count goes 2, 1, 0, so the world that remains after the first Uninstall
    // keeps averaging.
    if (--installed == 0) {
        gCalculateCombinedFrictionCallback = savedFriction;
        gCalculateCombinedRestitutionCallback = savedRestitution;
    }
}

} // namespace engine

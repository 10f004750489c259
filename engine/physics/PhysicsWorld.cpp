#include "engine/physics/PhysicsWorld.h"

#include "engine/physics/BulletConvert.h"
#include "engine/physics/ClosestRayCast.h"
#include "engine/physics/VehicleWheels.h"

#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <bit>
#include <cassert>
#include <cmath>

namespace engine {

// The tick callbacks are declared with float in the header, which keeps Bullet out of it.
static_assert(sizeof(btScalar) == sizeof(float), "Bullet must be built with single precision");

namespace {

int groupToLayer(int group)
{
    const auto bits = static_cast<std::uint32_t>(group);
    return bits == 0 ? -1 : std::countr_zero(bits);
}

} // namespace

PhysicsWorld::PhysicsWorld()
    : configuration_(std::make_unique<btDefaultCollisionConfiguration>()),
      dispatcher_(std::make_unique<btCollisionDispatcher>(configuration_.get())),
      broadphase_(std::make_unique<btDbvtBroadphase>()),
      solver_(std::make_unique<btSequentialImpulseConstraintSolver>()),
      world_(std::make_unique<btDiscreteDynamicsWorld>(dispatcher_.get(), broadphase_.get(),
                                                       solver_.get(), configuration_.get()))
{
    world_->setGravity(btVector3(0.0f, -kGravity, 0.0f));
    world_->setForceUpdateAllAabbs(false);
    world_->setInternalTickCallback(&PhysicsWorld::preTick, this, true);
    world_->setInternalTickCallback(&PhysicsWorld::postTick, this, false);
}

PhysicsWorld::~PhysicsWorld()
{
    assert(vehicles_.empty() && "a VehicleWheels outlived its PhysicsWorld");
    // Bodies belong to their owners; only detach them so the world's teardown does not touch them.
    auto& objects = world_->getCollisionObjectArray();
    while (objects.size() > 0)
        remove(*objects[objects.size() - 1]);
}

void PhysicsWorld::addBody(btRigidBody& body, int layer)
{
    assert(CollisionLayers::isValid(layer) && "collision layer out of range");
    world_->addRigidBody(&body, static_cast<int>(1u << layer),
                         static_cast<int>(layers_.collisionMask(layer)));
}

void PhysicsWorld::addObject(btCollisionObject& object, int layer)
{
    assert(CollisionLayers::isValid(layer) && "collision layer out of range");
    assert(btRigidBody::upcast(&object) == nullptr && "rigid bodies go through addBody");
    world_->addCollisionObject(&object, static_cast<int>(1u << layer),
                               static_cast<int>(layers_.collisionMask(layer)));
}

void PhysicsWorld::remove(btCollisionObject& object)
{
    if (object.getBroadphaseHandle() == nullptr || layerOf(object) < 0)
        return;
    if (auto* body = btRigidBody::upcast(&object))
        world_->removeRigidBody(body);
    else
        world_->removeCollisionObject(&object);
}

void PhysicsWorld::reAdd(btCollisionObject& object, int layer)
{
    // Bullet keeps a pair until the two boxes separate, and finds new pairs only when a box moves:
    // refiltering in place would leave resting pairs as they were. Re-adding re-tests them all.
    remove(object);
    if (auto* body = btRigidBody::upcast(&object))
        addBody(*body, layer);
    else
        addObject(object, layer);
}

void PhysicsWorld::setLayer(btCollisionObject& object, int layer)
{
    assert(CollisionLayers::isValid(layer) && "collision layer out of range");
    if (layerOf(object) >= 0)
        reAdd(object, layer);
}

int PhysicsWorld::layerOf(const btCollisionObject& object) const
{
    const btBroadphaseProxy* proxy = object.getBroadphaseHandle();
    if (proxy == nullptr)
        return -1;
    const auto& objects = world_->getCollisionObjectArray();
    if (object.getWorldArrayIndex() < 0 || object.getWorldArrayIndex() >= objects.size() ||
        objects[object.getWorldArrayIndex()] != &object)
        return -1;
    return groupToLayer(proxy->m_collisionFilterGroup);
}

void PhysicsWorld::setLayersCollide(int a, int b, bool collide)
{
    if (layers_.collides(a, b) == collide)
        return;
    layers_.setCollides(a, b, collide);
    auto& objects = world_->getCollisionObjectArray();
    std::vector<btCollisionObject*> affected;
    for (int i = 0; i < objects.size(); ++i) {
        const int layer = layerOf(*objects[i]);
        if (layer == a || layer == b)
            affected.push_back(objects[i]);
    }
    for (btCollisionObject* object : affected)
        reAdd(*object, layerOf(*object));
}

void PhysicsWorld::setTrigger(btCollisionObject& object, bool trigger)
{
    const int flags = object.getCollisionFlags();
    object.setCollisionFlags(trigger ? flags | btCollisionObject::CF_NO_CONTACT_RESPONSE
                                     : flags & ~btCollisionObject::CF_NO_CONTACT_RESPONSE);
}

bool PhysicsWorld::isTrigger(const btCollisionObject& object)
{
    return (object.getCollisionFlags() & btCollisionObject::CF_NO_CONTACT_RESPONSE) != 0;
}

void PhysicsWorld::step(float dt)
{
    assert(dt > 0.0f && std::isfinite(dt) && "a physics step needs a positive time");
    // maxSubSteps 0: Bullet takes exactly one internal step of dt, with no accumulator of its own
    // (the runtime owns fixed-step accumulation).
    world_->stepSimulation(dt, 0);
    ++steps_;
}

bool PhysicsWorld::rayCast(const RayQuery& query, RayHit& hit) const
{
    const float length = glm::length(query.direction);
    if (!(length > 0.0f) || !(query.maxDistance > 0.0f) || !std::isfinite(query.maxDistance) ||
        !std::isfinite(length) || !std::isfinite(query.origin.x + query.origin.y + query.origin.z))
        return false;
    const glm::vec3 dir = query.direction / length;
    const btVector3 from = toBullet(query.origin);
    const btVector3 to = toBullet(query.origin + dir * query.maxDistance);
    ClosestRayCast cast(query, from, toBullet(dir), query.maxDistance);
    // Candidates are the objects whose bounds overlap the segment's bounds, not those Bullet's
    // ray walk of the tree finds: measured in Level1 (under 60 objects), that walk cost about
    // 3,500 instructions a ray, the overlap walk about 100 for a wheel's short ray and no more for
    // a camera's long one, and wheels and cameras cast some twenty rays a step. The set is larger,
    // never smaller (what the segment touches lies inside its bounds), and ClosestRayCast's exact
    // tests drop the rest; a long diagonal ray through a crowded world would gather more of them.
    btVector3 lo = from;
    btVector3 hi = from;
    lo.setMin(to);
    hi.setMax(to);
    broadphase_->aabbTest(lo, hi, cast);
    if (!cast.hasHit())
        return false;
    hit = cast.hit();
    return true;
}

void PhysicsWorld::addVehicle(VehicleWheels& vehicle)
{
    vehicles_.push_back(&vehicle);
}

void PhysicsWorld::removeVehicle(VehicleWheels& vehicle)
{
    vehicles_.erase(std::remove(vehicles_.begin(), vehicles_.end(), &vehicle), vehicles_.end());
}

void PhysicsWorld::preTick(btDynamicsWorld* world, float dt)
{
    auto* self = static_cast<PhysicsWorld*>(world->getWorldUserInfo());
    for (VehicleWheels* vehicle : self->vehicles_)
        vehicle->preStep(dt);
}

void PhysicsWorld::postTick(btDynamicsWorld* world, float dt)
{
    auto* self = static_cast<PhysicsWorld*>(world->getWorldUserInfo());
    for (VehicleWheels* vehicle : self->vehicles_)
        vehicle->postStep(dt);
}

} // namespace engine

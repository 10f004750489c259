#pragma once

#include "engine/physics/CollisionLayers.h"
#include "engine/physics/RayHit.h"
#include "engine/physics/RayQuery.h"

#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

class btBroadphaseInterface;
class btCollisionDispatcher;
class btCollisionObject;
class btDefaultCollisionConfiguration;
class btDiscreteDynamicsWorld;
class btDynamicsWorld;
class btRigidBody;
class btSequentialImpulseConstraintSolver;

namespace engine {

class VehicleWheels;

/// The Bullet world of one scene: gravity 9.81 m/s² down -Y, one solver step per `step` call.
///
/// Bodies and objects are added with a collision layer; the layer matrix decides which pairs touch
/// and is applied to objects already in the world when it changes. Triggers are objects flagged
/// with no contact response: they still overlap, and ray casts skip them unless asked.
///
/// Step order: vehicle wheel models (registered by `VehicleWheels`) run first, before Bullet
/// predicts, collides and solves, so that their impulses, this step's gravity and the contacts are
/// all resolved together (run after the solve, as an action, they let a braked car creep); after
/// the step each vehicle reads back what the joints and contacts did to its chassis.
///
/// Static objects' bounding boxes are not refreshed every step: a static object moved by hand must
/// be removed and added again (or its AABB updated through `bullet()`).
class PhysicsWorld {
public:
    static constexpr float kGravity = 9.81f;   ///< m/s², along -Y

    PhysicsWorld();
    ~PhysicsWorld();
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    btDiscreteDynamicsWorld& bullet() { return *world_; }
    const btDiscreteDynamicsWorld& bullet() const { return *world_; }

    const CollisionLayers& layers() const { return layers_; }
    /// See CollisionLayers::setName.
    bool setLayerName(int layer, std::string_view name) { return layers_.setName(layer, name); }
    /// Changes the matrix and refilters every object in the world.
    void setLayersCollide(int a, int b, bool collide);

    /// Static (mass 0), kinematic or dynamic body. `layer` must be 0..31.
    void addBody(btRigidBody& body, int layer = 0);
    /// A collision object that is not a rigid body (a ghost volume).
    void addObject(btCollisionObject& object, int layer = 0);
    /// Either kind; an object not in this world is left alone.
    void remove(btCollisionObject& object);
    /// Moves an object in this world to another layer.
    void setLayer(btCollisionObject& object, int layer);
    /// The layer of an object in this world, or -1.
    int layerOf(const btCollisionObject& object) const;

    static void setTrigger(btCollisionObject& object, bool trigger);
    static bool isTrigger(const btCollisionObject& object);

    /// Advances by exactly one step of `dt` seconds (the game uses 0.02).
    void step(float dt);
    std::uint64_t stepCount() const { return steps_; }

    /// Closest hit along the ray, or false (also for a zero direction or a non-positive length).
    bool rayCast(const RayQuery& query, RayHit& hit) const;

private:
    friend class VehicleWheels;
    void addVehicle(VehicleWheels& vehicle);
    void removeVehicle(VehicleWheels& vehicle);
    static void preTick(btDynamicsWorld* world, float dt);
    static void postTick(btDynamicsWorld* world, float dt);
    void reAdd(btCollisionObject& object, int layer);

    std::unique_ptr<btDefaultCollisionConfiguration> configuration_;
    std::unique_ptr<btCollisionDispatcher> dispatcher_;
    std::unique_ptr<btBroadphaseInterface> broadphase_;
    std::unique_ptr<btSequentialImpulseConstraintSolver> solver_;
    std::unique_ptr<btDiscreteDynamicsWorld> world_;
    CollisionLayers layers_;
    std::vector<VehicleWheels*> vehicles_;
    std::uint64_t steps_ = 0;
};

} // namespace engine

#pragma once

#include "engine/physics/ContactTracker.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/RaycastHit.h"
#include "engine/physics/RayQuery.h"

#include "engine/core/RuntimeSystem.h"

#include <cstdint>
#include <vector>

namespace engine {

class Collider;
class GameObject;
class Joint;
class Rigidbody;
class WheelCollider;

/// The physics of the loaded scenes: Rigidbody, colliders, WheelCollider and joints in one Bullet
/// world, stepped once per fixed step. Add one to the Runtime; components made before it are
/// picked up at its first step. Reach it through Current() (or Runtime::GetSystem).
///
/// One PhysicsStep(dt), in this order:
///  1. objects marked for destruction leave the world (what they touched gets Exit this step);
///  2. bodies and colliders that came, went or changed hands are (re)built;
///  3. Transforms moved by hand move their bodies and static colliders (a teleport); kinematic
///     bodies follow their Transforms; triggers of bodies follow their bodies; settings, forces,
///     wheel inputs and joints are handed to Bullet;
///  4. Bullet steps once by `dt` (wheels first, see PhysicsWorld);
///  5. bodies write their poses to their Transforms, parents before children;
///  6. broken joints are destroyed;
///  7. contacts are compared with the last step's and the events delivered (see ContactTracker
///     and ContactDispatch): exits, then enters, then stays.
/// A collider disabled, deactivated or destroyed between steps takes its exits with it at once.
class PhysicsSystem : public RuntimeSystem {
public:
    PhysicsSystem();
    ~PhysicsSystem() override;
    PhysicsSystem(const PhysicsSystem&) = delete;
    PhysicsSystem& operator=(const PhysicsSystem&) = delete;

    /// The live system, or null.
    static PhysicsSystem* Current();

    void PhysicsStep(float dt) override;

    PhysicsWorld& world() { return world_; }
    /// Pairs touching after the last step.
    std::size_t touchingPairs() const { return tracker_.pairCount(); }

    /// Closest hit, with its collider; colliders added since the last step are in the world.
    bool Raycast(const RayQuery& query, RaycastHit& hit);
    /// Steps 1-3 above without stepping: the world as the Transforms say now.
    void SyncTransforms();

    // ---- for the physics components: enabled ones are listed, whether a system exists or not ----
    static void Enlist(Collider& collider);
    /// `raiseExits`: what it touched hears of it now (false while being freed without callbacks).
    static void Delist(Collider& collider, bool raiseExits);
    static void Enlist(Rigidbody& body);
    static void Delist(Rigidbody& body);
    static void Enlist(WheelCollider& wheel);
    static void Delist(WheelCollider& wheel);
    static void Enlist(Joint& joint);
    static void Delist(Joint& joint);

private:
    void Prepare(float dt);
    void RetireMarked();
    void RetireCollider(Collider& collider, std::vector<ContactTracker::Event>* exits);
    void RetireBody(Rigidbody& body);
    void SyncStructure();
    void RebuildVehicle(Rigidbody& body, const std::vector<WheelCollider*>& wheels);
    /// `departing`: a collider leaving; only the other side of its pairs hears of it.
    void Deliver(const std::vector<ContactTracker::Event>& events, const Collider* departing = nullptr);
    static Rigidbody* ListedBodyOn(const GameObject& object);
    static Rigidbody* OwnerOf(const Collider& collider);
    static Rigidbody* OwnerOf(const WheelCollider& wheel);

    PhysicsWorld world_;
    ContactTracker tracker_;
    std::vector<ContactTracker::Event> events_;
    std::vector<Rigidbody*> ordered_;   ///< listed bodies, parents before children
    bool structureDirty_ = true;
    std::uint64_t reparentsSeen_ = ~std::uint64_t{0};  ///< Transform::reparentCount at the last step
};

} // namespace engine

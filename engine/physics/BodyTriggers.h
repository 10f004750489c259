#pragma once

#include "engine/physics/ColliderTag.h"
#include "engine/physics/Pose.h"

#include <memory>
#include <vector>

class btCollisionObject;
class btCompoundShape;

namespace engine {

class Collider;
class PhysicsWorld;
class Rigidbody;

/// The trigger colliders of one body, as one trigger object per layer whose compound holds them
/// all. They move with the body every step; kept apart, a car's forty sensor zones would be forty
/// moving broadphase entries all overlapping one another, which cost Bullet more than the rest of
/// the step together. A trigger's events name the child that touched, as the body's solids do.
class BodyTriggers {
public:
    explicit BodyTriggers(Rigidbody& body);
    ~BodyTriggers();
    BodyTriggers(const BodyTriggers&) = delete;
    BodyTriggers& operator=(const BodyTriggers&) = delete;

    const std::vector<Collider*>& members() const { return members_; }
    /// Builds the groups again for `triggers` (shapes made as needed), placed with the body.
    void Rebuild(PhysicsWorld& world, const std::vector<Collider*>& triggers);
    /// A trigger left: out of its compound now.
    void Drop(Collider& collider);
    /// Before a step: places the groups where the body is. True when a member changed shape,
    /// layer or kind and the groups must be built again.
    bool Sync(PhysicsWorld& world);
    /// Everything out of the world; the members let go.
    void Release(PhysicsWorld& world);

private:
    struct Group {
        int layer = 0;
        std::unique_ptr<btCompoundShape> shape;
        std::unique_ptr<btCollisionObject> object;
        ColliderTag tag;
    };
    void Place(PhysicsWorld& world, Group& group, const Pose& objectPose);

    Rigidbody& body_;
    std::vector<Collider*> members_;
    std::vector<std::unique_ptr<Group>> groups_;   ///< by pointer: tags must not move
};

} // namespace engine

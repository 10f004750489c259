/*
 * Gathers the trigger colliders of one body into kinematic collision objects, one per layer, each
 * with a compound that holds its members as children. Rebuild makes these groups from nothing and
 * puts them in the world; Sync then moves them to the body's pose, and returns true when moving is
 * not enough and Rebuild has to run. A collider's index in the compound and in the group's tag
 * must stay equal, because Drop and Sync find it in the tag and use that index on the compound.
 */
#include "engine/physics/BodyTriggers.h"

#include "engine/physics/BulletConvert.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"

#include <btBulletDynamicsCommon.h>

#include <algorithm>

namespace engine {

namespace {
btTransform ToBullet(const Pose& p) { return btTransform(toBullet(p.rotation), toBullet(p.position)); }
} // namespace

BodyTriggers::BodyTriggers(Rigidbody& body) : body_(body) {}

BodyTriggers::~BodyTriggers() = default;

void BodyTriggers::Release(PhysicsWorld& world)
{
    // Objects go out of the world before groups_ is cleared, since clearing destroys them and the
    // world would keep dangling pointers. One without a broadphase handle was not added.
    for (auto& g : groups_)
        if (g->object->getBroadphaseHandle() != nullptr)
            world.remove(*g->object);
    groups_.clear();
    for (Collider* c : members_) {
        c->attached_ = false;
        c->body_ = nullptr;
        c->inWorld_ = false;
        c->watch_.Clear();
    }
    members_.clear();
}

void BodyTriggers::Rebuild(PhysicsWorld& world, const std::vector<Collider*>& triggers)
{
    // Release empties members_, so the list passed in must not be the one members() returns.
    Release(world);
    for (Collider* c : triggers) {
        glm::vec3 scale(1.0f);
        const Pose placement = body_.RelativePose(c->transform(), &scale);
        // The shape is kept when scale and parameters still match. A collider that yields no shape
        // is skipped and stays unattached.
        if ((!c->shape_ || scale != c->builtScale_ || c->ShapeParametersChanged()) && !c->Reshape(scale))
            continue;
        const int layer = c->WorldLayer();
        auto it = std::find_if(groups_.begin(), groups_.end(), [&](const auto& g) { return g->layer == layer; });
        if (it == groups_.end()) {
            auto g = std::make_unique<Group>();
            g->layer = layer;
            g->shape = std::make_unique<btCompoundShape>();
            g->object = std::make_unique<btCollisionObject>();
            g->object->setCollisionShape(g->shape.get());
            // Moved by us every step: kinematic to Bullet. Awake, because Bullet's box-box and
            // sphere-box tests make no manifold for two sleeping objects, and a frozen car's
            // sensors sitting in a static spot are exactly that.
            g->object->setCollisionFlags(btCollisionObject::CF_KINEMATIC_OBJECT);
            PhysicsWorld::setTrigger(*g->object, true);
            g->object->forceActivationState(DISABLE_DEACTIVATION);
            g->tag.body = &body_;
            g->tag.Bind(*g->object);
            groups_.push_back(std::move(g));
            // push_back may reallocate and invalidate the iterator, so it is taken again.
            it = groups_.end() - 1;
        }
        Group& g = **it;
        c->placement_ = placement;
        // ShapeInObject reads builtScale_, so this has to follow Reshape. Shape and tag entry are
        // appended together to keep their indices equal.
        g.shape->addChildShape(ToBullet(placement * c->ShapeInObject()), c->shape_.get());
        g.tag.children.push_back(c);
        c->attached_ = true;
        c->body_ = &body_;
        c->inWorld_ = true;
        c->builtTrigger_ = true;
        c->builtLayer_ = layer;
        c->watch_.Capture(c->transform(), &body_.transform());
        members_.push_back(c);
    }
    const Pose objectPose = body_.ObjectPose();
    for (auto& g : groups_) {
        // Placed first, so that the object enters the broadphase at the body's pose.
        Place(world, *g, objectPose);
        world.addObject(*g->object, g->layer);
    }
}

void BodyTriggers::Drop(Collider& collider)
{
    std::erase(members_, &collider);
    for (auto& g : groups_) {
        auto& children = g->tag.children;
        const auto it = std::find(children.begin(), children.end(), &collider);
        if (it == children.end())
            continue;
        // Bullet fills the hole with the last child; the tag follows suit so indices stay true.
        const int index = static_cast<int>(it - children.begin());
        // With children A, B, C, D, dropping B at index 1 leaves A, D, C in both lists. A group
        // left empty stays until the next Release.
        g->shape->removeChildShapeByIndex(index);
        std::swap(children[static_cast<std::size_t>(index)], children.back());
        children.pop_back();
        return;
    }
}

bool BodyTriggers::Sync(PhysicsWorld& world)
{
    for (auto& g : groups_) {
        for (int i = 0; i < static_cast<int>(g->tag.children.size()); ++i) {
            Collider& c = *g->tag.children[static_cast<std::size_t>(i)];
            // Returning early leaves later members and the placing undone, which is fine only
            // because the caller then rebuilds.
            if (!c.isTrigger || c.WorldLayer() != g->layer || c.ShapeParametersChanged())
                return true;
            if (!c.watch_.Changed())
                continue;
            glm::vec3 scale(1.0f);
            c.placement_ = body_.RelativePose(c.transform(), &scale);
            c.watch_.Capture(c.transform(), &body_.transform());
            if (scale != c.builtScale_)
                return true;
            g->shape->updateChildTransform(i, ToBullet(c.placement_ * c.ShapeInObject()));
        }
    }
    const Pose objectPose = body_.ObjectPose();
    // Runs even when no member moved within the body, because the body itself may have.
    for (auto& g : groups_)
        Place(world, *g, objectPose);
    return false;
}

void BodyTriggers::Place(PhysicsWorld& world, Group& group, const Pose& objectPose)
{
    const btTransform t = ToBullet(objectPose);
    group.object->setWorldTransform(t);
    group.object->setInterpolationWorldTransform(t);
    if (group.object->getBroadphaseHandle() != nullptr)
        world.bullet().updateSingleAabb(group.object.get());
}

} // namespace engine

/*
 * Keeps a collider's Bullet shape in step with its fields and Transform, and runs the collision
 * object it owns while static. EnterStatic builds and adds that object, SyncStatic carries later
 * changes into it, and Leave takes the collider out, whether it stands alone or sits in a body's
 * compound. The built values and watch_ record what the world currently holds, and comparing
 * against them decides whether to move, reshape or do nothing.
 */
#include "engine/physics/Collider.h"

#include "engine/physics/BulletConvert.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"

#include "engine/core/GameObject.h"

#include <btBulletDynamicsCommon.h>

#include <algorithm>

namespace engine {

namespace {

btTransform ToBullet(const Pose& p) { return btTransform(toBullet(p.rotation), toBullet(p.position)); }

} // namespace

Collider::Collider() = default;

Collider::~Collider()
{
    // A collider still listed has to be delisted before its memory goes.
    if (listed_)
        PhysicsSystem::Delist(*this, false);
}

void Collider::OnEnable() { PhysicsSystem::Enlist(*this); }

void Collider::OnDisable() { PhysicsSystem::Delist(*this, true); }

Bounds Collider::bounds() const
{
    if (!isActiveAndEnabled())
        return Bounds();
    return ShapeBounds(transform().localToWorldMatrix(), transform().lossyScale());
}

Rigidbody* Collider::attachedRigidbody() const
{
    // Once in the world the stored body is the answer, null for a static collider. Before that the
    // hierarchy is searched, and an inactive body counts as none.
    if (inWorld_)
        return body_;
    Rigidbody* body = GetComponentInParent<Rigidbody>();
    return body != nullptr && body->isActiveAndEnabled() ? body : nullptr;
}

bool Collider::Reshape(const glm::vec3& scale)
{
    // This destroys the previous shape, so any object using it must be out of the world first.
    shape_ = MakeShape(scale);
    RememberShapeParameters();
    builtScale_ = scale;
    if (shape_)
        shape_->setUserPointer(this);
    return shape_ != nullptr;
}

// Bullet poses carry no scale, so it goes into the centre: (0, 1, 0) at scale 2 becomes (0, 2, 0).
// Call it after Reshape, which sets builtScale_.
Pose Collider::ShapeInObject() const { return {ShapeCenter() * builtScale_, ShapeTurn()}; }

int Collider::WorldLayer() const
{
    const int layer = gameObject().layer;
    return CollisionLayers::isValid(layer) ? layer : 0;
}

void Collider::EnterStatic(PhysicsWorld& world)
{
    glm::vec3 scale(1.0f);
    placement_ = TransformWatch::WorldPose(transform(), &scale);
    watch_.Capture(transform(), nullptr);
    // Without a shape no object is made and the collider does not enter the world.
    if ((!shape_ || scale != builtScale_ || ShapeParametersChanged()) && !Reshape(scale))
        return;

    object_ = std::make_unique<btCollisionObject>();
    object_->setCollisionShape(shape_.get());
    object_->setCollisionFlags(btCollisionObject::CF_STATIC_OBJECT);
    PhysicsWorld::setTrigger(*object_, isTrigger);
    object_->setFriction(material.dynamicFriction);
    object_->setRestitution(material.bounciness);
    // Static solids sleep, as Bullet's static bodies do, so their boxes are left alone. Triggers
    // stay awake: Bullet's box-box and sphere-box tests make no manifold for two sleeping objects.
    object_->forceActivationState(isTrigger ? DISABLE_DEACTIVATION : ISLAND_SLEEPING);
    tag_.single = this;
    tag_.body = nullptr;
    tag_.children.clear();
    tag_.Bind(*object_);
    body_ = nullptr;
    attached_ = false;
    builtTrigger_ = isTrigger;
    builtLayer_ = WorldLayer();
    PlaceStatic(world);
    world.addObject(*object_, builtLayer_);
    inWorld_ = true;
}

void Collider::PlaceStatic(PhysicsWorld& world)
{
    const btTransform t = ToBullet(placement_ * ShapeInObject());
    object_->setWorldTransform(t);
    object_->setInterpolationWorldTransform(t);
    // Before addObject there is no broadphase entry to update.
    if (object_->getBroadphaseHandle() != nullptr)
        world.bullet().updateSingleAabb(object_.get());
}

void Collider::Leave(PhysicsWorld& world)
{
    if (object_) {
        world.remove(*object_);
        object_.reset();
    }
    if (body_ != nullptr && attached_) {
        // isTrigger may have changed since the build; builtTrigger_ tells which compound really
        // holds the collider.
        if (builtTrigger_)
            body_->triggers_.Drop(*this);
        else
            body_->DropSolid(*this);
    }
    body_ = nullptr;
    attached_ = false;
    inWorld_ = false;
    watch_.Clear();
}

void Collider::SyncStatic(PhysicsWorld& world)
{
    if (!object_)
        return;
    const int layer = WorldLayer();
    if (layer != builtLayer_) {
        world.setLayer(*object_, layer);
        builtLayer_ = layer;
    }
    object_->setFriction(material.dynamicFriction);
    object_->setRestitution(material.bounciness);

    bool reshape = ShapeParametersChanged();
    bool moved = false;
    // Starts from the built scale, so a change of parameters alone reshapes at the same scale.
    glm::vec3 scale = builtScale_;
    if (watch_.Changed()) {
        placement_ = TransformWatch::WorldPose(transform(), &scale);
        watch_.Capture(transform(), nullptr);
        reshape = reshape || scale != builtScale_;
        moved = true;
    }
    if (reshape) {
        // Bullet's pairs keep algorithms made for the old shape: leave and come back.
        world.remove(*object_);
        if (!Reshape(scale)) {
            // The object is already out of the world; resetting it here keeps Leave from removing
            // it a second time.
            object_.reset();
            Leave(world);
            return;
        }
        object_->setCollisionShape(shape_.get());
        // The shape's centre may have changed as well, so the object is placed again even if its
        // Transform did not move.
        PlaceStatic(world);
        world.addObject(*object_, builtLayer_);
    } else if (moved) {
        PlaceStatic(world);
    }
}

} // namespace engine

/*
 * Keeps a Bullet constraint in step with the joint's settings and the bodies it connects.
 * SyncBeforeStep releases a stale constraint, captures the reference pose when the connected body
 * is new, builds, and sets the break threshold; CheckBroken then picks up a constraint that Bullet
 * disabled during the step. The captured pose outlives the constraint, so a rebuild between the
 * same bodies does not adopt whatever pose they have drifted into.
 */
#include "engine/physics/Joint.h"

#include "engine/physics/BulletConvert.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

#include <btBulletDynamicsCommon.h>

#include <cmath>

namespace engine {

Joint::Joint() = default;

Joint::~Joint()
{
    if (listed_)
        PhysicsSystem::Delist(*this);
}

void Joint::OnEnable() { PhysicsSystem::Enlist(*this); }

void Joint::OnDisable() { PhysicsSystem::Delist(*this); }

bool Joint::Touches(const Rigidbody& body) const
{
    return constraint_ && (own_ == &body || other_ == &body);
}

void Joint::Release(PhysicsWorld& world)
{
    if (constraint_) {
        // The world holds a raw pointer to the constraint, so it is removed there before being
        // freed.
        world.bullet().removeConstraint(constraint_.get());
        constraint_.reset();
    }
    own_ = other_ = nullptr;
}

void Joint::Configure(Rigidbody& own, Rigidbody* other)
{
    const glm::vec3 worldAnchor = own.transform().TransformPoint(anchor);
    // With the anchor at world (3, 0, 0) and an unrotated, unscaled body at (1, 0, 0), this stores
    // (2, 0, 0). Without a connected body it stores the world position itself.
    if (autoConfigureConnectedAnchor)
        connectedAnchor = other ? other->transform().InverseTransformPoint(worldAnchor) : worldAnchor;
    const glm::quat otherRotation = other ? other->transform().rotation() : glm::quat(1, 0, 0, 0);
    otherFromOwn_ = glm::normalize(glm::inverse(otherRotation) * own.transform().rotation());
    configuredWith_ = other ? other->handle() : ObjectHandle{};
    configured_ = true;
}

void Joint::Build(PhysicsWorld& world, Rigidbody& own, Rigidbody* other)
{
    JointFrames f;
    f.own = own.body_.get();
    const btTransform& ownCom = f.own->getCenterOfMassTransform();
    f.ownRotation = toGlm(ownCom.getRotation());
    // Bullet measures pivots from the centre of mass, which need not be the object's origin, so
    // the anchor is converted by way of world space.
    f.pivotOwn = toGlm(ownCom.inverse() * toBullet(own.transform().TransformPoint(anchor)));
    if (other) {
        f.other = other->body_.get();
        const btTransform& otherCom = f.other->getCenterOfMassTransform();
        f.otherRotation = toGlm(otherCom.getRotation());
        f.pivotOther =
            toGlm(otherCom.inverse() * toBullet(other->transform().TransformPoint(connectedAnchor)));
    } else {
        // Bullet's shared fixed body sits unrotated at the world origin, so a world-space anchor
        // already is its local pivot.
        f.other = &btTypedConstraint::getFixedBody();
        f.pivotOther = connectedAnchor;
    }
    f.otherFromOwn = otherFromOwn_;
    constraint_ = MakeConstraint(f);
    // On failure the body pointers stay null and nothing is recorded as built, so a later sync
    // starts afresh.
    if (!constraint_)
        return;
    // Bullet's flag disables collisions between the linked bodies, hence the negation.
    world.bullet().addConstraint(constraint_.get(), !enableCollision);
    own_ = &own;
    other_ = other;
    ownGeneration_ = own.generation_;
    otherGeneration_ = other ? other->generation_ : 0;
    builtAnchor_ = anchor;
    builtConnectedAnchor_ = connectedAnchor;
    builtCollision_ = enableCollision;
    RememberSettings();
}

void Joint::SyncBeforeStep(PhysicsWorld& world, float dt)
{
    // Destroy only marks the joint, so a sync may still reach it; without this test the broken
    // constraint would be built again.
    if (broken_)
        return;
    Rigidbody* own = GetComponent<Rigidbody>();
    if (own == nullptr || !own->listed_ || !own->built()) {
        if (own == nullptr && !warnedNoBody_) {
            Log::Warning("Joint on '" + gameObject().name + "' needs a Rigidbody on the same object");
            warnedNoBody_ = true;
        }
        Release(world);
        return;
    }
    Rigidbody* other = connectedBody.get();
    // A joint connected to its own body is treated as attached to the world.
    if (other == own)
        other = nullptr;
    if (other != nullptr && (!other->listed_ || !other->built())) {
        Release(world);   // waits for the connected body to be simulated
        return;
    }
    if (constraint_ &&
        (own != own_ || other != other_ || own->generation_ != ownGeneration_ ||
         (other && other->generation_ != otherGeneration_) || anchor != builtAnchor_ ||
         connectedAnchor != builtConnectedAnchor_ || enableCollision != builtCollision_ ||
         SettingsChanged()))
        Release(world);
    if (!constraint_) {
        const ObjectHandle with = other ? other->handle() : ObjectHandle{};
        // The pose is captured again only for a different connected body. A changed limit or
        // anchor rebuilds with the earlier pose and leaves connectedAnchor as it is.
        if (!configured_ || !(with == configuredWith_))
            Configure(*own, other);
        Build(world, *own, other);
        if (!constraint_)
            return;
    }
    // Bullet breaks on the impulse of one step.
    const bool breakable = std::isfinite(breakForce) && breakForce >= 0.0f;
    // A break force of 600 N with a step of 0.02 s gives 12 N·s. The product depends on dt, so it
    // is set again on each sync; a negative, infinite or NaN force makes the joint unbreakable.
    constraint_->setBreakingImpulseThreshold(breakable ? breakForce * dt : SIMD_INFINITY);
}

void Joint::CheckBroken(PhysicsWorld& world)
{
    // Bullet disables a constraint whose impulse exceeded the threshold, so a disabled one here
    // means it broke.
    if (!constraint_ || constraint_->isEnabled())
        return;
    Release(world);
    broken_ = true;
    Log::Info("Joint on '" + gameObject().name + "' broke (break force " + std::to_string(breakForce) +
              " N)");
    Object::Destroy(this);
}

} // namespace engine

/*
 * Keeps one Bullet body in step with a component's settings, Transform and queued forces. Rebuild
 * makes the body and its compound shape from the solid colliders; the body's origin is the centre
 * of mass, so poses pass through CenterOfMassPose on the way in and out. Forces and moves are only
 * queued, and SyncBeforeStep hands them to Bullet and clears them. After the step WriteBack moves
 * the Transform and CaptureAfterStep records it, so that the next sync can tell moves made by
 * hand. Release saves the velocities and drops the body.
 */
#include "engine/physics/Rigidbody.h"

#include "engine/physics/BulletConvert.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsSettings.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/VehicleWheels.h"
#include "engine/physics/WheelCollider.h"

#include "engine/core/GameObject.h"

#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

btTransform ToBullet(const Pose& p) { return btTransform(toBullet(p.rotation), toBullet(p.position)); }
Pose ToPose(const btTransform& t) { return {toGlm(t.getOrigin()), toGlm(t.getRotation())}; }

// The lightest body the solver copes with, as other engines clamp it (kg).
constexpr float kMinMass = 1e-7f;

// Zero, negative, infinite and NaN masses all become the minimum: Bullet takes mass 0 for a static
// body.
float ValidMass(float mass) { return std::isfinite(mass) && mass > kMinMass ? mass : kMinMass; }

// Bullet scales velocity by (1 - d)^dt each step; drag means v / (1 + drag·dt) per step.
float DampingFor(float drag, float dt)
{
    // Negated comparisons, so that NaN also ends in no damping.
    if (!(drag > 0.0f) || !(dt > 0.0f) || !std::isfinite(drag))
        return 0.0f;
    // With drag 1 and dt 0.02, perStep is 1/1.02 = 0.980 and the damping 1 - 0.980^50, about 0.63;
    // Bullet's (1 - 0.63)^0.02 gives 0.980 again.
    const float perStep = 1.0f / (1.0f + drag * dt);
    return std::clamp(1.0f - std::pow(perStep, 1.0f / dt), 0.0f, 1.0f);
}

btVector3 Factor(unsigned constraints, unsigned x, unsigned y, unsigned z)
{
    // Bullet multiplies impulses by these factors, so 0 freezes an axis: freezing x and z gives
    // (0, 1, 0).
    return btVector3((constraints & x) ? 0.0f : 1.0f, (constraints & y) ? 0.0f : 1.0f,
                     (constraints & z) ? 0.0f : 1.0f);
}

// The volume of the bounding box, which serves as a weight for the centre of mass: a sphere of
// radius 1 counts as 8, not about 4.19. The floor keeps a flat shape from weighing nothing and the
// sum from being zero.
float Volume(const btCollisionShape& shape)
{
    btVector3 lo, hi;
    shape.getAabb(btTransform::getIdentity(), lo, hi);
    const btVector3 d = hi - lo;
    return std::max(d.x() * d.y() * d.z(), 1e-9f);
}

} // namespace

Rigidbody::Rigidbody() = default;

Rigidbody::~Rigidbody()
{
    // A body destroyed while still listed must leave the system's list, or its pointer there would
    // dangle.
    if (listed_)
        PhysicsSystem::Delist(*this);
}

void Rigidbody::OnEnable() { PhysicsSystem::Enlist(*this); }

void Rigidbody::OnDisable() { PhysicsSystem::Delist(*this); }

int Rigidbody::WorldLayer() const
{
    // PhysicsWorld asserts on a layer out of range, so such a layer becomes 0.
    const int layer = gameObject().layer;
    return CollisionLayers::isValid(layer) ? layer : 0;
}

// ---- state ------------------------------------------------------------------------------------

glm::vec3 Rigidbody::velocity() const { return body_ ? toGlm(body_->getLinearVelocity()) : velocity_; }

void Rigidbody::SetVelocity(const glm::vec3& v)
{
    // Kept even without a body: Rebuild starts a new one with this velocity.
    velocity_ = v;
    if (!body_)
        return;
    body_->setLinearVelocity(toBullet(v));
    // A zero velocity does not wake a sleeping body.
    if (!kinematic_ && v != glm::vec3(0.0f))
        body_->activate(true);
}

glm::vec3 Rigidbody::angularVelocity() const
{
    return body_ ? toGlm(body_->getAngularVelocity()) : angularVelocity_;
}

void Rigidbody::SetAngularVelocity(const glm::vec3& w)
{
    angularVelocity_ = w;
    if (!body_)
        return;
    body_->setAngularVelocity(toBullet(w));
    if (!kinematic_ && w != glm::vec3(0.0f))
        body_->activate(true);
}

void Rigidbody::SetKinematic(bool kinematic)
{
    if (kinematic_ == kinematic)
        return;
    kinematic_ = kinematic;
    // Both ways the body starts from rest: a kinematic body's velocity is only what its last move
    // implied, and a frozen car must not resume with it.
    velocity_ = angularVelocity_ = glm::vec3(0.0f);
    // Whatever was queued under the old role must not act under the new one.
    force_ = torque_ = impulse_ = angularImpulse_ = angularAcceleration_ = angularVelocityChange_ =
        glm::vec3(0.0f);
    PhysicsSystem* system = PhysicsSystem::Current();
    if (!body_ || system == nullptr)
        return;
    // Flags alone leave Bullet's filter and island state as they were; the body goes out of the
    // world and back in with its new role. Joints keep pointing at the same body throughout.
    PhysicsWorld& world = system->world();
    world.remove(*body_);
    body_->setLinearVelocity(btVector3(0, 0, 0));
    body_->setAngularVelocity(btVector3(0, 0, 0));
    // Bullet derives a kinematic body's velocity from the gap between this transform and the
    // current one; closing it leaves no leftover motion.
    body_->setInterpolationWorldTransform(body_->getWorldTransform());
    body_->setInterpolationLinearVelocity(btVector3(0, 0, 0));
    body_->setInterpolationAngularVelocity(btVector3(0, 0, 0));
    body_->clearForces();
    ApplyMassAndFlags();
    // The layer last given to Bullet is used again, so that ApplySettings still notices a change
    // made since.
    world.addBody(*body_, applied_.layer >= 0 ? applied_.layer : WorldLayer());
    if (!kinematic_ && !useGravity)
        body_->setGravity(btVector3(0, 0, 0));
}

glm::vec3 Rigidbody::centerOfMass() const { return comSet_ ? *comSet_ : comLocal_; }

void Rigidbody::SetCenterOfMass(const glm::vec3& local)
{
    comSet_ = local;
    // The compound's children are placed relative to the centre of mass, so a new centre needs a
    // Rebuild, done by the next SyncBeforeStep. Until then worldCenterOfMass reports the old one.
    compoundDirty_ = true;
}

void Rigidbody::ResetCenterOfMass()
{
    comSet_.reset();
    compoundDirty_ = true;
}

glm::vec3 Rigidbody::worldCenterOfMass() const
{
    return body_ ? toGlm(body_->getCenterOfMassPosition()) : transform().TransformPoint(centerOfMass());
}

glm::vec3 Rigidbody::position() const { return body_ ? ObjectPose().position : transform().position(); }

glm::quat Rigidbody::rotation() const { return body_ ? ObjectPose().rotation : transform().rotation(); }

// Waits for SyncBeforeStep; a second call before then replaces the first. A kinematic body is
// swept to the target, a dynamic one teleported.
void Rigidbody::MovePosition(const glm::vec3& p) { movePosition_ = p; }

void Rigidbody::MoveRotation(const glm::quat& q) { moveRotation_ = glm::normalize(q); }

// Adds to what is queued for the next step. The per-mass modes are converted with the mass at the
// time of the call: Acceleration 2 on 1200 kg queues 2400 N, and a later change of mass does not
// alter that.
void Rigidbody::AddForce(const glm::vec3& f, ForceMode mode)
{
    switch (mode) {
    case ForceMode::Force: force_ += f; break;
    case ForceMode::Acceleration: force_ += f * ValidMass(mass); break;
    case ForceMode::Impulse: impulse_ += f; break;
    case ForceMode::VelocityChange: impulse_ += f * ValidMass(mass); break;
    }
}

void Rigidbody::AddRelativeForce(const glm::vec3& f, ForceMode mode) { AddForce(rotation() * f, mode); }

// Angular acceleration and velocity change have queues of their own, since turning an acceleration
// into torque needs the inertia tensor, which SyncBeforeStep reads from the body.
void Rigidbody::AddTorque(const glm::vec3& t, ForceMode mode)
{
    switch (mode) {
    case ForceMode::Force: torque_ += t; break;
    case ForceMode::Acceleration: angularAcceleration_ += t; break;
    case ForceMode::Impulse: angularImpulse_ += t; break;
    case ForceMode::VelocityChange: angularVelocityChange_ += t; break;
    }
}

void Rigidbody::AddRelativeTorque(const glm::vec3& t, ForceMode mode) { AddTorque(rotation() * t, mode); }

void Rigidbody::AddForceAtPosition(const glm::vec3& f, const glm::vec3& p, ForceMode mode)
{
    const bool perMass = mode == ForceMode::Acceleration || mode == ForceMode::VelocityChange;
    // Converted to a true force or impulse first, so that the torque from the lever arm has
    // matching units.
    const glm::vec3 force = perMass ? f * ValidMass(mass) : f;
    // A force (0, 0, 10) applied 1 m along +x from the centre of mass gives the torque (0, -10,
    // 0).
    const glm::vec3 torque = glm::cross(p - worldCenterOfMass(), force);
    if (mode == ForceMode::Force || mode == ForceMode::Acceleration) {
        force_ += force;
        torque_ += torque;
    } else {
        impulse_ += force;
        angularImpulse_ += torque;
    }
}

glm::vec3 Rigidbody::GetPointVelocity(const glm::vec3& p) const
{
    if (!body_)
        return velocity_ + glm::cross(angularVelocity_, p - worldCenterOfMass());
    // Bullet expects an offset from the centre of mass in world axes, not a point in body space.
    return toGlm(body_->getVelocityInLocalPoint(toBullet(p) - body_->getCenterOfMassPosition()));
}

void Rigidbody::Sleep()
{
    if (!body_ || kinematic_)
        return;
    body_->setLinearVelocity(btVector3(0, 0, 0));
    body_->setAngularVelocity(btVector3(0, 0, 0));
    // Forced, because setActivationState does not change a body in DISABLE_DEACTIVATION, the state
    // given to one with a vehicle.
    body_->forceActivationState(ISLAND_SLEEPING);
}

void Rigidbody::WakeUp()
{
    if (!body_)
        return;
    // Returns the body to the state ApplyMassAndFlags would choose; with ACTIVE_TAG a vehicle
    // could fall asleep again.
    if (body_->getActivationState() == ISLAND_SLEEPING)
        body_->forceActivationState(vehicle_ || kinematic_ ? DISABLE_DEACTIVATION : ACTIVE_TAG);
    body_->activate(true);
}

bool Rigidbody::IsSleeping() const { return body_ && body_->getActivationState() == ISLAND_SLEEPING; }

// ---- building ---------------------------------------------------------------------------------

Pose Rigidbody::ObjectPose() const
{
    // The body sits at object pose times centre of mass, so the inverse undoes the offset:
    // unrotated, a body at y = 1.5 with its centre at y = 0.5 means an object at y = 1. Callers
    // check body_ first.
    return ToPose(body_->getWorldTransform()) * CenterOfMassPose().Inverse();
}

Pose Rigidbody::RelativePose(const Transform& descendant, glm::vec3* lossyScale) const
{
    const Pose mine = TransformWatch::WorldPose(transform());
    // A Pose holds no scale, so the descendant's scale comes out separately through lossyScale.
    return mine.Inverse() * TransformWatch::WorldPose(descendant, lossyScale);
}

// Builds the compound afresh from `solids` and puts the body where the Transform says. An existing
// btRigidBody is reused, so pointers to it stay valid, and its velocities carry over unless it is
// kinematic.
void Rigidbody::Rebuild(PhysicsWorld& world, const std::vector<Collider*>& solids)
{
    glm::vec3 v = velocity_, w = angularVelocity_;
    if (body_) {
        v = toGlm(body_->getLinearVelocity());
        w = toGlm(body_->getAngularVelocity());
        if (body_->getBroadphaseHandle() != nullptr)
            world.remove(*body_);
    }
    glm::vec3 scale(1.0f);
    const Pose objectPose = TransformWatch::WorldPose(transform(), &scale);

    // Shapes and places of the solids; a collider that makes no shape stays out.
    std::vector<Collider*> members;
    std::vector<Pose> placements;
    glm::vec3 weighted(0.0f);
    float volume = 0.0f;
    for (Collider* c : solids) {
        glm::vec3 s(1.0f);
        const Pose placement = objectPose.Inverse() * TransformWatch::WorldPose(c->transform(), &s);
        // Reshape runs only when the shape is absent or out of date. If it fails, the collider is
        // marked as detached and the others go on.
        if ((!c->shape_ || s != c->builtScale_ || c->ShapeParametersChanged()) && !c->Reshape(s)) {
            c->attached_ = false;
            c->body_ = nullptr;
            c->inWorld_ = false;
            continue;
        }
        members.push_back(c);
        placements.push_back(placement);
        const float vol = Volume(*c->shape_);
        // The weighted mean of the shape centres: volume 8 at x = 0 and volume 2 at x = 5 put the
        // centre at x = 1. One set by hand takes precedence, and with no solids it is the object's
        // origin.
        weighted += (placement * c->ShapeInObject()).position * vol;
        volume += vol;
    }
    comLocal_ = comSet_ ? *comSet_ : (volume > 0.0f ? weighted / volume : glm::vec3(0.0f));

    auto compound = std::make_unique<btCompoundShape>(true, static_cast<int>(members.size()));
    const Pose toCom = CenterOfMassPose().Inverse();
    for (std::size_t i = 0; i < members.size(); ++i) {
        Collider& c = *members[i];
        // Read from the right: shape to collider, collider to object, object to centre of mass.
        compound->addChildShape(ToBullet(toCom * placements[i] * c.ShapeInObject()), c.shape_.get());
        c.attached_ = true;
        c.body_ = this;
        c.inWorld_ = true;
        c.placement_ = placements[i];
        c.builtTrigger_ = false;
        c.watch_.Capture(c.transform(), &transform());
    }
    // Entry i is the collider of compound child i; DropSolid must keep this order too.
    tag_.children = members;
    tag_.single = nullptr;
    tag_.body = this;

    if (!body_) {
        btRigidBody::btRigidBodyConstructionInfo info(ValidMass(mass), nullptr, compound.get());
        body_ = std::make_unique<btRigidBody>(info);
        tag_.Bind(*body_);
    } else {
        body_->setCollisionShape(compound.get());
    }
    // Replaced only after the body has its new shape, since the old compound is freed here.
    compound_ = std::move(compound);

    const btTransform t = ToBullet(objectPose * CenterOfMassPose());
    body_->setWorldTransform(t);
    body_->setInterpolationWorldTransform(t);
    body_->setLinearVelocity(toBullet(kinematic_ ? glm::vec3(0.0f) : v));
    body_->setAngularVelocity(toBullet(kinematic_ ? glm::vec3(0.0f) : w));
    ApplyMassAndFlags();
    applied_.drag = applied_.angularDrag = -1.0f;   // damping is set again for the step's dt
    // Made to differ, so that ApplySettings hands over the factors again.
    applied_.constraints = ~0u;
    applied_.layer = WorldLayer();
    world.addBody(*body_, applied_.layer);
    if (!kinematic_ && !useGravity)
        body_->setGravity(btVector3(0, 0, 0));

    builtScale_ = scale;
    compoundDirty_ = false;
    watch_.Capture(transform(), nullptr);
    // Goes up on each Rebuild and Release, so a remembered number shows whether the body has been
    // rebuilt or dropped since.
    ++generation_;
}

void Rigidbody::ApplyMassAndFlags()
{
    // setMassProps marks a mass-0 body static; the flags are set after it.
    int flags = body_->getCollisionFlags() & ~(btCollisionObject::CF_STATIC_OBJECT |
                                               btCollisionObject::CF_KINEMATIC_OBJECT);
    if (kinematic_) {
        body_->setMassProps(0.0f, btVector3(0, 0, 0));
        body_->setCollisionFlags(flags | btCollisionObject::CF_KINEMATIC_OBJECT);
        // Bullet would put a kinematic body to sleep, and a sleeping one stops moving what it
        // carries (and its sensors' events).
        body_->forceActivationState(DISABLE_DEACTIVATION);
    } else {
        const float m = ValidMass(mass);
        btVector3 inertia(0, 0, 0);
        if (compound_ && compound_->getNumChildShapes() > 0)
            compound_->calculateLocalInertia(m, inertia);
        // Bullet reads zero inertia as an axis that cannot turn. Such axes get a tenth of the
        // mass: 10 kg gives 1 kg·m².
        for (int i = 0; i < 3; ++i)
            if (!(inertia[i] > 0.0f))
                inertia[i] = 0.1f * m;   // a body without shapes still turns
        body_->setCollisionFlags(flags);
        body_->setMassProps(m, inertia);
        // setMassProps changes only the local inertia; the world tensor is needed before the step,
        // when SyncBeforeStep converts angular acceleration.
        body_->updateInertiaTensor();
        body_->forceActivationState(vehicle_ ? DISABLE_DEACTIVATION : ACTIVE_TAG);
        body_->setDeactivationTime(0.0f);
    }
    int bodyFlags = body_->getFlags();
    // Without this flag, adding the body to the world would give it the world's gravity again.
    bodyFlags = useGravity ? bodyFlags & ~BT_DISABLE_WORLD_GRAVITY : bodyFlags | BT_DISABLE_WORLD_GRAVITY;
    body_->setFlags(bodyFlags);
    body_->setGravity(useGravity ? toBullet(PhysicsSettings::gravity()) : btVector3(0, 0, 0));
    applied_.mass = mass;
    applied_.useGravity = useGravity;
}

// Compares the settings with what Bullet was last given and passes on the differences. Needs a
// body.
void Rigidbody::ApplySettings(PhysicsWorld& world, float dt)
{
    if (mass != applied_.mass && !kinematic_) {
        ApplyMassAndFlags();
    }
    // A kinematic body's mass is only noted here; ApplyMassAndFlags uses it when the body turns
    // dynamic.
    applied_.mass = mass;
    if (useGravity != applied_.useGravity) {
        int bodyFlags = body_->getFlags();
        bodyFlags = useGravity ? bodyFlags & ~BT_DISABLE_WORLD_GRAVITY : bodyFlags | BT_DISABLE_WORLD_GRAVITY;
        body_->setFlags(bodyFlags);
        body_->setGravity(useGravity ? toBullet(PhysicsSettings::gravity()) : btVector3(0, 0, 0));
        applied_.useGravity = useGravity;
    }
    // Damping depends on dt as well, so a new step length also sets it again.
    if (drag != applied_.drag || angularDrag != applied_.angularDrag || dt != applied_.dt) {
        body_->setDamping(DampingFor(drag, dt), DampingFor(angularDrag, dt));
        applied_.drag = drag;
        applied_.angularDrag = angularDrag;
        applied_.dt = dt;
    }
    if (constraints != applied_.constraints) {
        using C = RigidbodyConstraints;
        body_->setLinearFactor(Factor(constraints, C::FreezePositionX, C::FreezePositionY, C::FreezePositionZ));
        body_->setAngularFactor(Factor(constraints, C::FreezeRotationX, C::FreezeRotationY, C::FreezeRotationZ));
        applied_.constraints = constraints;
    }
    const int layer = WorldLayer();
    if (layer != applied_.layer) {
        world.setLayer(*body_, layer);
        applied_.layer = layer;
    }
    // One coefficient per Bullet object: the body's surface is that of its first solid collider.
    if (!tag_.children.empty()) {
        body_->setFriction(tag_.children.front()->material.dynamicFriction);
        body_->setRestitution(tag_.children.front()->material.bounciness);
    }
}

// With `sweep` the interpolation transform stays behind, and Bullet turns the gap into velocity
// for a kinematic body: 0.1 m in a 0.02 s step is 5 m/s.
void Rigidbody::PlaceBody(PhysicsWorld& world, const Pose& objectPose, bool sweep)
{
    const btTransform t = ToBullet(objectPose * CenterOfMassPose());
    body_->setWorldTransform(t);
    if (!sweep) {
        // Teleport: Bullet derives a kinematic body's velocity from where it was, so that goes too.
        body_->setInterpolationWorldTransform(t);
        body_->setInterpolationLinearVelocity(body_->getLinearVelocity());
        body_->setInterpolationAngularVelocity(body_->getAngularVelocity());
    }
    // Bullet's step does not refresh the box of a sleeping body, and a ray cast may come before
    // the step.
    if (body_->getBroadphaseHandle() != nullptr)
        world.bullet().updateSingleAabb(body_.get());
}

void Rigidbody::Release(PhysicsWorld& world)
{
    if (!body_)
        return;
    // The vehicle goes before the body, and the wheels then drop their pointers to both.
    vehicle_.reset();
    for (WheelCollider* w : wheels_)
        if (w != nullptr) {
            w->model_ = nullptr;
            w->body_ = nullptr;
        }
    wheels_.clear();
    for (Collider* c : tag_.children) {
        c->attached_ = false;
        c->body_ = nullptr;
        c->inWorld_ = false;
        c->watch_.Clear();
    }
    tag_.children.clear();
    triggers_.Release(world);
    // Saved before the body goes, so that a later Rebuild resumes with them.
    velocity_ = kinematic_ ? glm::vec3(0.0f) : toGlm(body_->getLinearVelocity());
    angularVelocity_ = kinematic_ ? glm::vec3(0.0f) : toGlm(body_->getAngularVelocity());
    if (body_->getBroadphaseHandle() != nullptr)
        world.remove(*body_);
    // The body points to the compound's shape, so it is destroyed first.
    body_.reset();
    compound_.reset();
    watch_.Clear();
    ++generation_;
}

// Takes one solid out of the compound without a full rebuild; a collider that is not a child is
// ignored.
void Rigidbody::DropSolid(Collider& collider)
{
    auto& children = tag_.children;
    const auto it = std::find(children.begin(), children.end(), &collider);
    if (it == children.end() || !compound_)
        return;
    // Bullet fills the hole with the last child; the tag follows suit so indices stay true.
    const int index = static_cast<int>(it - children.begin());
    compound_->removeChildShapeByIndex(index);
    // Removing B from A, B, C, D leaves A, D, C in both lists.
    std::swap(children[static_cast<std::size_t>(index)], children.back());
    children.pop_back();
    // Mass distribution and centre stay as they were until the next sync rebuilds them.
    compoundDirty_ = true;
}

void Rigidbody::SyncBeforeStep(PhysicsWorld& world, float dt)
{
    if (!body_)
        return;
    preStepVelocity_ = velocity();
    bool rebuild = compoundDirty_;
    for (const Collider* c : tag_.children)
        rebuild = rebuild || c->ShapeParametersChanged() || c->watch_.Changed();
    const bool moved = watch_.Changed();
    glm::vec3 scale(1.0f);
    Pose objectPose;
    if (moved || kinematic_) {
        objectPose = TransformWatch::WorldPose(transform(), &scale);
        rebuild = rebuild || scale != builtScale_;
    }
    const bool asked = movePosition_ || moveRotation_;
    if (rebuild) {
        // A copy, because Rebuild takes the list by reference and overwrites tag_.children.
        const std::vector<Collider*> solids = tag_.children;
        Rebuild(world, solids);
    } else if (kinematic_) {
        // Swept, so that what it pushes or tows gets its velocity: moves asked for, and a body
        // carried along by the body it sits under (a hitch point on a car). A move placed but not
        // stepped yet stays where it was asked to go.
        if (asked) {
            Pose target = objectPose;
            target.position = movePosition_.value_or(target.position);
            target.rotation = moveRotation_.value_or(target.rotation);
            PlaceBody(world, target, true);
            // Tells WriteBack to move the Transform after the step, and keeps another sync before
            // it from putting the body back.
            writeKinematic_ = true;
        } else if (!writeKinematic_) {
            // A move by hand is a teleport unless nested_ is set.
            PlaceBody(world, objectPose, nested_);
        }
    } else if (moved || asked) {
        // A Transform moved by hand wins over Bullet's pose; a requested position or rotation then
        // replaces its own part only.
        Pose target = moved ? objectPose : ObjectPose();
        target.position = movePosition_.value_or(target.position);
        target.rotation = moveRotation_.value_or(target.rotation);
        PlaceBody(world, target, false);
        body_->activate(true);
    }
    movePosition_.reset();
    moveRotation_.reset();
    // After any Rebuild, which marks damping and constraints as not yet applied.
    ApplySettings(world, dt);
    if (triggers_.Sync(world)) {
        const std::vector<Collider*> triggers = triggers_.members();
        triggers_.Rebuild(world, triggers);
    }

    if (!kinematic_) {
        const glm::vec3 zero(0.0f);
        if (force_ != zero || torque_ != zero || impulse_ != zero || angularImpulse_ != zero ||
            angularAcceleration_ != zero || angularVelocityChange_ != zero) {
            // Wakes the body first, since Bullet does not move a sleeping one and applying a force
            // does not wake it.
            body_->activate(true);
            body_->applyCentralForce(toBullet(force_));
            body_->applyTorque(toBullet(torque_));
            if (angularAcceleration_ != zero) {
                // Torque is inertia times angular acceleration: 4 kg·m² and 2 rad/s² make 8 N·m.
                // Bullet stores the inverse tensor, so it is inverted back.
                const btMatrix3x3& invInertia = body_->getInvInertiaTensorWorld();
                if (std::fabs(invInertia.determinant()) > 1e-12f)
                    body_->applyTorque(invInertia.inverse() * toBullet(angularAcceleration_));
            }
            body_->applyCentralImpulse(toBullet(impulse_));
            body_->applyTorqueImpulse(toBullet(angularImpulse_));
            // Setting a velocity bypasses the angular factor, so it is applied here to keep frozen
            // axes still.
            body_->setAngularVelocity(body_->getAngularVelocity() +
                                      toBullet(angularVelocityChange_) * body_->getAngularFactor());
        }
    }
    // Each push lasts one step, and a kinematic body's queue is dropped unused. Without a body the
    // method has already returned, so pushes wait for one.
    force_ = torque_ = impulse_ = angularImpulse_ = angularAcceleration_ = angularVelocityChange_ =
        glm::vec3(0.0f);
}

void Rigidbody::WriteBack()
{
    if (!body_)
        return;
    if (kinematic_) {
        // The Transform leads a kinematic body; it is written only after a requested move.
        if (!writeKinematic_)
            return;
        writeKinematic_ = false;
    } else if (!body_->isActive()) {
        // A sleeping body has not moved, so its Transform is left alone.
        return;
    }
    const Pose p = ObjectPose();
    transform().SetPositionAndRotation(p.position, p.rotation);
}

// Must follow WriteBack, or the next sync would take the step's own motion for a move by hand,
// teleporting and waking the body.
void Rigidbody::CaptureAfterStep()
{
    if (body_)
        watch_.Capture(transform(), nullptr);
}

} // namespace engine

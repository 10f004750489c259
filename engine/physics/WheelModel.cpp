/*
 * Simulates one wheel: a ray finds the ground, spring and damper turn compression into load, and a
 * tyre contact exchanges impulses with the chassis velocity all wheels share. After castRay, once
 * per step, each sub-step runs beginSubstep, updateHolding, beginContact, solve and endSubstep in
 * that order, since later calls read what earlier ones stored. groundImpulse_ gathers the pushes
 * of all sub-steps until applyGroundReaction gives their opposite to the body underneath. A wheel
 * in the air only advances its spin.
 */
#include "engine/physics/WheelModel.h"

#include "engine/physics/BulletConvert.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/RayQuery.h"
#include "engine/physics/VehicleWheels.h"

#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <cmath>
#include <numbers>

namespace engine {

namespace {

// Below this contact speed a braked wheel holds with static grip (m/s). Above it the tyre slides
// on its curve, which is what stops a moving car.
constexpr float kHoldSpeed = 0.1f;
// Ground steeper than this against the suspension axis (cosine) is a wall for the body collider,
// not something a wheel can stand on.
constexpr float kMinNormalUp = 0.1f;
constexpr float kTwoPi = 2.0f * std::numbers::pi_v<float>;

// Keeps NaN and infinity in a setting out of spin_, which would carry them into later steps.
float finiteOr(float x, float fallback) { return std::isfinite(x) ? x : fallback; }

} // namespace

void WheelModel::ConfigureVehicleSubsteps(float criticalSpeed, int stepsBelow, int stepsAbove)
{
    vehicle_.ConfigureVehicleSubsteps(criticalSpeed, stepsBelow, stepsAbove);
}

float WheelModel::effectiveRadius() const
{
    return std::max(finiteOr(radius, 0.0f), 0.01f);
}

float WheelModel::inertia() const
{
    const float r = effectiveRadius();
    // A solid disc, ½·m·r²: 20 kg at 0.5 m gives 2.5 kg·m². The floors on mass and radius keep it
    // above zero, because the spin updates divide by it.
    return 0.5f * std::max(finiteOr(mass, 0.0f), 0.1f) * r * r;
}

float WheelModel::rpm() const
{
    return spin_ * 60.0f / kTwoPi;
}

glm::vec3 WheelModel::steeredForward() const
{
    const float angle = glm::radians(finiteOr(steerAngle, 0.0f));
    return glm::angleAxis(angle, up_) * chassisForward_;
}

float WheelModel::suspensionLengthAt(const glm::vec3& hardpoint, const glm::vec3& up) const
{
    const float travel = std::max(finiteOr(suspensionDistance, 0.0f), 0.0f);
    if (!grounded_)
        return travel;
    // Distance along -up from the hardpoint to the contact plane, less the radius.
    const float along = glm::dot(hardpoint - contactPoint_, contactNormal_) /
                        std::max(glm::dot(up, contactNormal_), kMinNormalUp);
    // A hardpoint 0.7 m above flat ground with radius 0.5 gives 0.2. The clamp keeps the hub
    // within its travel even when the chassis has sunk further.
    return std::clamp(along - effectiveRadius(), 0.0f, travel);
}

void WheelModel::castRay(const PhysicsWorld& world, const Frame& chassis, std::uint32_t layerMask,
                         std::span<const btCollisionObject* const> ignore)
{
    hardpoint_ = chassis.centerOfMass + chassis.rotation * center;
    // Columns 1 and 2 of the rotation are the body's Y and Z axes in world space.
    up_ = chassis.rotation[1];
    chassisForward_ = chassis.rotation[2];
    // Cleared once per step, before the ray can miss; the sub-steps only add to it.
    groundImpulse_ = glm::vec3(0.0f);

    const float travel = std::max(finiteOr(suspensionDistance, 0.0f), 0.0f);
    RayQuery query;
    query.origin = hardpoint_;
    query.direction = -up_;
    // Reaches the bottom of the fully extended wheel: 0.3 travel and 0.5 radius give 0.8 m. A hit
    // at 0.8 means compression 0, one at 0.6 means 0.2.
    query.maxDistance = travel + effectiveRadius();
    query.layerMask = layerMask;
    query.ignore = ignore;
    RayHit hit;
    grounded_ = world.rayCast(query, hit) && glm::dot(hit.normal, up_) >= kMinNormalUp;
    if (!grounded_) {
        // contactPoint_ and contactNormal_ keep their old values after a miss, so readers must
        // check grounded_ first.
        ground_ = nullptr;
        compression_ = 0.0f;
        load_ = 0.0f;
        holding_ = false;
        return;
    }
    contactPoint_ = hit.point;
    contactNormal_ = hit.normal;
    ground_ = hit.object;
    // Past full compression the wheel would sink into the ground; the bump stop takes over there.
    compression_ = travel - (hit.distance - effectiveRadius());
    // Sampled once per step: the sub-steps treat the ground's velocity as constant.
    groundVelocity_ = glm::vec3(0.0f);
    if (const btRigidBody* body = btRigidBody::upcast(ground_))
        groundVelocity_ = toGlm(body->getVelocityInLocalPoint(toBullet(contactPoint_) -
                                                              body->getCenterOfMassPosition()));
}

void WheelModel::beginSubstep(ChassisVelocity& chassis, float dt, const glm::vec3& gravity)
{
    const float inertiaKgM2 = inertia();
    const float motor = finiteOr(motorTorque, 0.0f);
    const float brake = std::max(finiteOr(brakeTorque, 0.0f), 0.0f);
    const float damping = std::max(finiteOr(wheelDampingRate, 0.0f), 0.0f);
    // Implicit in the damping, so any rate is stable.
    freeSpin_ = (spin_ + motor * dt / inertiaKgM2) / (1.0f + damping * dt / inertiaKgM2);
    // Kept out of freeSpin_ because a brake can stop the wheel but not reverse it. In the air
    // endSubstep applies that limit; on the ground the impulse is handed to the contact.
    brakeImpulse_ = brake * dt;
    if (!grounded_) {
        load_ = 0.0f;
        holding_ = false;
        return;
    }

    const glm::vec3 offset = contactPoint_ - chassis.centerOfMass();
    const glm::vec3 n = contactNormal_;
    const float travel = std::max(finiteOr(suspensionDistance, 0.0f), 0.0f);
    const float normalUp = std::max(glm::dot(up_, n), kMinNormalUp);
    const glm::vec3 hubVelocity =
        chassis.velocityAt(hardpoint_ - chassis.centerOfMass()) - groundVelocity_;
    // The hub's approach to the ground plane, converted to speed along the suspension axis;
    // positive while the spring is being compressed.
    const float compressionSpeed = -glm::dot(hubVelocity, n) / normalUp;

    const JointSpring& s = suspensionSpring;
    const float target = std::clamp(finiteOr(s.targetPosition, 0.5f), 0.0f, 1.0f) * travel;
    // The carried weight is added as a preload, so a wheel at rest at the target compression bears
    // just its share: 300 kg under 9.81 m/s² gives 2943 N. With a 20000 N/m spring, 0.02 m beyond
    // the target adds 400 N. The outer max keeps the ground from pulling the wheel down.
    const float weight = sprungMass_ * std::max(0.0f, -glm::dot(gravity, up_));
    load_ = std::max(0.0f, weight + std::max(finiteOr(s.spring, 0.0f), 0.0f) * (compression_ - target) +
                               std::max(finiteOr(s.damper, 0.0f), 0.0f) * compressionSpeed);
    chassis.applyImpulse(n * (load_ * dt), offset);
    groundImpulse_ += n * (load_ * dt);
    contactOffset_ = offset;
}

// Also sets forwardDir_, sideDir_ and rollingSpeed_ for beginContact, so it must run on each wheel
// even once another is known to hold; the caller puts this call before its || for that reason.
bool WheelModel::updateHolding(const ChassisVelocity& chassis)
{
    if (!grounded_)
        return false;
    const glm::vec3 n = contactNormal_;
    const glm::vec3 steered = steeredForward();
    glm::vec3 forward = steered - n * glm::dot(steered, n);
    const float len = glm::length(forward);
    forward = len > 1e-6f ? forward / len
                          : glm::normalize(glm::cross(glm::cross(up_, chassisForward_), n));
    forwardDir_ = forward;
    // On flat ground with forward along +Z this is +X, the wheel's right; swapping the operands
    // would flip the sideways direction.
    sideDir_ = glm::cross(n, forward);

    const glm::vec3 slide = chassis.velocityAt(contactOffset_) - groundVelocity_;
    const glm::vec3 planar = slide - n * glm::dot(slide, n);
    rollingSpeed_ = std::fabs(glm::dot(slide, forwardDir_));
    const float brake = std::max(finiteOr(brakeTorque, 0.0f), 0.0f);
    // Speed is measured relative to the ground and along its plane, so a car can hold on a moving
    // platform and while its springs settle. A brake of 200 N·m against a motor torque of 300 does
    // not hold.
    holding_ = brake > 0.0f && brake >= std::fabs(finiteOr(motorTorque, 0.0f)) &&
               glm::length(planar) < kHoldSpeed;
    return holding_;
}

void WheelModel::beginContact(const ChassisVelocity& chassis, float dt, bool parked)
{
    if (!grounded_)
        return;
    TireContact::Input in;
    in.offset = contactOffset_;
    in.normal = contactNormal_;
    in.forward = forwardDir_;
    in.side = sideDir_;
    in.groundVelocity = groundVelocity_;
    in.load = load_;
    in.dt = dt;
    in.radius = effectiveRadius();
    in.inertia = inertia();
    in.freeSpin = freeSpin_;
    // Rolling resistance acts as a small extra brake: 0.015 · 3000 N · 0.5 m · 0.004 s adds 0.09
    // N·m·s. updateHolding does not count it, so it cannot park a car by itself.
    in.brakeImpulse =
        brakeImpulse_ + std::max(finiteOr(rollingResistance, 0.0f), 0.0f) * load_ * in.radius * dt;
    in.rollingSpeed = rollingSpeed_;
    in.holding = holding_;
    // holding_ is this wheel's own state, while parked is true if any wheel of the vehicle holds,
    // so unbraked wheels get it too.
    in.holdingSideways = parked;
    in.bumpStop = compression_ >= std::max(finiteOr(suspensionDistance, 0.0f), 0.0f);
    in.forwardCurve = &forwardFriction;
    in.sidewaysCurve = &sidewaysFriction;
    contact_.begin(in, chassis);
}

void WheelModel::solve(ChassisVelocity& chassis)
{
    // Called several times per sub-step, as each wheel's impulse changes the chassis velocity the
    // others work against.
    if (grounded_)
        contact_.solve(chassis);
}

void WheelModel::endSubstep(const ChassisVelocity& chassis, float dt)
{
    if (grounded_) {
        spin_ = contact_.spin();
        forwardSlip_ = contact_.forwardSlip(chassis);
        sidewaysSlip_ = contact_.sidewaysSlip(chassis);
        groundImpulse_ += contact_.impulse();
        const glm::vec3 hubVelocity =
            chassis.velocityAt(hardpoint_ - chassis.centerOfMass()) - groundVelocity_;
        const float normalUp = std::max(glm::dot(up_, contactNormal_), kMinNormalUp);
        // The ray is not cast again within a step, so compression follows the hub's motion:
        // sinking at 0.5 m/s for 0.004 s on flat ground adds 0.002 m.
        compression_ = std::max(0.0f, compression_ - glm::dot(hubVelocity, contactNormal_) / normalUp * dt);
    } else {
        const float brake = brakeImpulse_ / inertia();
        // The clamp stops the wheel at zero: a spin of 10 with a brake of 4 leaves 6, and with a
        // brake of 12 leaves 0.
        spin_ = freeSpin_ - std::clamp(freeSpin_, -brake, brake);
    }
    // Wrapped to one turn so that the angle does not lose float precision as it grows.
    spinAngle_ = std::fmod(spinAngle_ + spin_ * dt, kTwoPi);
}

void WheelModel::applyGroundReaction()
{
    if (!grounded_ || ground_ == nullptr)
        return;
    // A wheel on a crate or a moving platform pushes it back; static ground takes it silently.
    btRigidBody* body = btRigidBody::upcast(const_cast<btCollisionObject*>(ground_));
    if (body == nullptr || body->getInvMass() == 0.0f || &vehicle_.chassis() == body)
        return;
    // Bullet does not move a sleeping body, whatever its velocity, so it is woken first.
    body->activate();
    body->applyImpulse(toBullet(-groundImpulse_),
                       toBullet(contactPoint_) - body->getCenterOfMassPosition());
}

void WheelModel::GetWorldPose(glm::vec3& position, glm::quat& rotation) const
{
    const btTransform& t = vehicle_.chassis().getWorldTransform();
    const glm::quat chassisRotation = toGlm(t.getRotation());
    const glm::mat3 basis = toGlm(t.getBasis());
    const glm::vec3 up = basis[1];
    const glm::vec3 hardpoint = toGlm(t.getOrigin()) + basis * center;
    // Combines the chassis pose of now with the contact plane of the last ray, so the wheel stays
    // on the ground after Bullet has moved the chassis.
    position = hardpoint - up * suspensionLengthAt(hardpoint, up);
    // Bullet's own ordering for wheels: chassis, then steer about up, then spin about the axle.
    rotation = chassisRotation *
               glm::angleAxis(glm::radians(finiteOr(steerAngle, 0.0f)), glm::vec3(0.0f, 1.0f, 0.0f)) *
               glm::angleAxis(spinAngle_, glm::vec3(1.0f, 0.0f, 0.0f));
}

bool WheelModel::GetGroundHit(WheelHit& hit) const
{
    if (!grounded_)
        return false;
    hit.point = contactPoint_;
    hit.normal = contactNormal_;
    hit.forwardDir = forwardDir_;
    hit.sidewaysDir = sideDir_;
    // Load and slips come from the last sub-step and are not averaged over the step.
    hit.force = load_;
    hit.forwardSlip = forwardSlip_;
    hit.sidewaysSlip = sidewaysSlip_;
    hit.collider = ground_;
    return true;
}

} // namespace engine

#pragma once

#include "engine/physics/ChassisVelocity.h"
#include "engine/physics/JointSpring.h"
#include "engine/physics/TireContact.h"
#include "engine/physics/WheelFrictionCurve.h"
#include "engine/physics/WheelHit.h"

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include <cstdint>
#include <span>

class btCollisionObject;

namespace engine {

class PhysicsWorld;
class VehicleWheels;

/// One wheel of a vehicle, simulated on a ray cast (made by its `VehicleWheels`).
///
/// The model, per physics step:
/// - a ray from `center` (the top of the travel) down the chassis' -Y, `suspensionDistance` +
///   `radius` long, skipping triggers and the vehicle's own parts, finds the ground;
/// - the suspension pushes along the ground normal with its share of the chassis weight (the sprung
///   mass, from where the wheels sit around the centre of mass) plus spring × (compression − target)
///   plus damper × compression speed, so at rest every wheel sits at `targetPosition` whatever its
///   stiffness; it only pushes, and a bump stop ends the travel;
/// - the tyre grips along the wheel's rolling direction (steered by `steerAngle` about the chassis'
///   up axis) and across it, by the two friction curves times the load, inside a friction circle;
/// - the wheel spins: `motorTorque` drives it (N·m, negative drives backwards), `brakeTorque` (N·m)
///   and rolling resistance slow it down to a stop and lock it but never push, `wheelDampingRate`
///   bleeds spin, and the tyre's grip couples it to the ground;
/// - braked nearly at rest with more brake than drive, the wheel holds: static grip up to the curves'
///   peak, limited by the brake, so a parked car stays put on a slope and drives off on throttle;
///   while any wheel holds, every wheel of the vehicle grips statically across its tread.
/// Suspension, tyre and spin are recomputed in sub-steps (see ConfigureVehicleSubsteps) against
/// the step's ray hits; the vehicle applies the summed impulses to the chassis once.
class WheelModel {
public:
    // --- Authored settings ---
    glm::vec3 center{0.0f};        ///< top of the travel, in the chassis body's frame (origin at its centre of mass), m
    float radius = 0.33f;          ///< m
    float mass = 20.0f;            ///< kg; spin inertia is mass·radius²/2
    float suspensionDistance = 0.3f;  ///< m of travel below `center`
    float wheelDampingRate = 0.25f;   ///< N·m·s/rad of spin lost to bearings and air
    float rollingResistance = 0.01f;  ///< fraction of the load that resists rolling (a small brake)
    JointSpring suspensionSpring;
    WheelFrictionCurve forwardFriction = WheelFrictionCurve::forwardDefault();
    WheelFrictionCurve sidewaysFriction = WheelFrictionCurve::sidewaysDefault();

    // --- Inputs, written by the driver every frame ---
    float motorTorque = 0.0f;   ///< N·m on the axle; positive drives forward
    float brakeTorque = 0.0f;   ///< N·m, at least 0
    float steerAngle = 0.0f;    ///< degrees about the chassis' up axis; positive steers right

    WheelModel(const WheelModel&) = delete;
    WheelModel& operator=(const WheelModel&) = delete;

    /// Sub-step settings of the whole vehicle (all its wheels share them).
    void ConfigureVehicleSubsteps(float criticalSpeed, int stepsBelow, int stepsAbove);

    /// Pose of the visible wheel: hub on the suspension, rotated by chassis, steer and spin.
    void GetWorldPose(glm::vec3& position, glm::quat& rotation) const;
    /// The ground under the wheel at the last step; false (and `hit` untouched) in the air.
    bool GetGroundHit(WheelHit& hit) const;
    bool isGrounded() const { return grounded_; }
    float rpm() const;
    /// kg of the chassis this wheel carries.
    float sprungMass() const { return sprungMass_; }
    /// True while the brake holds the wheel nearly at rest with static grip.
    bool isHolding() const { return grounded_ && holding_; }

private:
    friend class VehicleWheels;
    explicit WheelModel(VehicleWheels& vehicle) : vehicle_(vehicle) {}

    struct Frame {
        glm::vec3 centerOfMass;
        glm::mat3 rotation;
    };
    float effectiveRadius() const;
    float inertia() const;
    float suspensionLengthAt(const glm::vec3& hardpoint, const glm::vec3& up) const;
    glm::vec3 steeredForward() const;

    void castRay(const PhysicsWorld& world, const Frame& chassis, std::uint32_t layerMask,
                 std::span<const btCollisionObject* const> ignore);
    /// Spin drive and the suspension impulse, from the state at the start of the sub-step (before
    /// its gravity, which would otherwise read as compression speed and lift the car by a
    /// step-dependent amount).
    void beginSubstep(ChassisVelocity& chassis, float dt, const glm::vec3& gravity);
    /// Tyre directions and whether this wheel holds; returns that.
    bool updateHolding(const ChassisVelocity& chassis);
    /// Tyre set-up, once the vehicle knows whether any of its wheels holds it parked.
    void beginContact(const ChassisVelocity& chassis, float dt, bool parked);
    void solve(ChassisVelocity& chassis);
    void endSubstep(const ChassisVelocity& chassis, float dt);
    void applyGroundReaction();

    VehicleWheels& vehicle_;
    float sprungMass_ = 0.0f;

    // The step's ray hit, in world space.
    bool grounded_ = false;
    glm::vec3 hardpoint_{0.0f};
    glm::vec3 up_{0.0f, 1.0f, 0.0f};
    glm::vec3 chassisForward_{0.0f, 0.0f, 1.0f};
    glm::vec3 contactPoint_{0.0f};
    glm::vec3 contactNormal_{0.0f, 1.0f, 0.0f};
    glm::vec3 groundVelocity_{0.0f};
    const btCollisionObject* ground_ = nullptr;
    float compression_ = 0.0f;     ///< m above full extension, integrated through the sub-steps

    // Spin.
    float spin_ = 0.0f;            ///< rad/s, positive rolling forward
    float spinAngle_ = 0.0f;       ///< rad about the axle

    // The current sub-step.
    TireContact contact_;
    float freeSpin_ = 0.0f;
    float brakeImpulse_ = 0.0f;
    float load_ = 0.0f;            ///< N
    glm::vec3 contactOffset_{0.0f};
    float rollingSpeed_ = 0.0f;
    glm::vec3 forwardDir_{0.0f, 0.0f, 1.0f};
    glm::vec3 sideDir_{1.0f, 0.0f, 0.0f};
    bool holding_ = false;
    float forwardSlip_ = 0.0f;
    float sidewaysSlip_ = 0.0f;
    glm::vec3 groundImpulse_{0.0f};  ///< summed over the step, for a movable ground
};

} // namespace engine

#pragma once

#include "engine/physics/ChassisVelocity.h"
#include "engine/physics/WheelFrictionCurve.h"

#include <glm/glm.hpp>

namespace engine {

/// One sub-step of a tyre on the ground: the grip impulses on the chassis, solved together with
/// the wheel's spin and its brake.
///
/// Grip is implicit: the slip the sub-step ends with is the slip whose curve value gives the
/// impulse applied (a bracketed Newton solve per visit), so stiff tyres, light wheels and large
/// torques stay stable at any speed and there is no bang-bang between sub-steps. The wheel's spin
/// after the sub-step follows from the same impulse: drive and damping are already in `freeSpin`,
/// and the brake removes up to `brakeImpulse` of spin without ever reversing it, so a brake stops
/// a wheel and locks it but never pushes the car. While holding (braked, nearly at rest) the tyre
/// is rigid up to the curves' peaks instead: static friction, so a parked car does not creep.
/// Across the tread that is only sound while the whole vehicle is parked: four rigid wheels with
/// steered fronts leave a rolling car no way to move.
/// Longitudinal and lateral impulses together stay inside the friction circle.
class TireContact {
public:
    struct Input {
        glm::vec3 offset{0.0f};          ///< contact point from the chassis centre of mass, m
        glm::vec3 normal{0.0f, 1.0f, 0.0f};
        glm::vec3 forward{0.0f, 0.0f, 1.0f};  ///< unit, on the ground plane
        glm::vec3 side{1.0f, 0.0f, 0.0f};     ///< unit, on the ground plane, to the right
        glm::vec3 groundVelocity{0.0f};  ///< m/s of the ground at the contact
        float load = 0.0f;               ///< N
        float dt = 0.0f;                 ///< s
        float radius = 0.0f;             ///< m
        float inertia = 1.0f;            ///< kg·m²
        float freeSpin = 0.0f;           ///< rad/s after drive torque and spin damping
        float brakeImpulse = 0.0f;       ///< N·m·s the brake can take off the spin this sub-step
        float rollingSpeed = 0.0f;       ///< m/s, |forward speed over ground| before the solve
        bool holding = false;            ///< static grip along the tread: braked and nearly at rest
        bool holdingSideways = false;    ///< static grip across: the vehicle is parked
        bool bumpStop = false;           ///< suspension at the end of its travel: no further compression
        const WheelFrictionCurve* forwardCurve = nullptr;
        const WheelFrictionCurve* sidewaysCurve = nullptr;
    };

    void begin(const Input& input, const ChassisVelocity& chassis);
    /// One Gauss-Seidel visit; call a few times, interleaved with the vehicle's other wheels.
    void solve(ChassisVelocity& chassis);

    float spin() const { return spin_; }
    /// Everything this contact gave the chassis in this sub-step, N·s.
    glm::vec3 impulse() const;
    float forwardSlip(const ChassisVelocity& chassis) const;
    float sidewaysSlip(const ChassisVelocity& chassis) const;

private:
    float spinFor(float forwardImpulse) const;
    float forwardTarget(float speed) const;
    float sidewaysTarget(float speed) const;
    glm::vec3 contactVelocity(const ChassisVelocity& chassis) const;

    Input in_;
    float invMassForward_ = 0.0f;
    float invMassSide_ = 0.0f;
    float invMassNormal_ = 0.0f;
    float wheelInvMass_ = 0.0f;   ///< r²/I: how easily the tread moves
    float gripScale_ = 0.0f;      ///< N·s per unit of curve value
    float forwardLimit_ = 0.0f;
    float sideLimit_ = 0.0f;
    float forwardDen_ = 1.0f;
    float sideDen_ = 1.0f;
    float forwardImpulse_ = 0.0f;
    float sideImpulse_ = 0.0f;
    float normalImpulse_ = 0.0f;
    float spin_ = 0.0f;
};

} // namespace engine

/*
 * Solves one tyre contact by repeated visits that trade impulses with a shared chassis velocity.
 * begin() fixes the masses, grip limits and slip denominators for the sub-step and zeroes the
 * totals, so it must run before solve(). Each visit works out new total impulses from the current
 * chassis velocity and applies only their difference from the stored totals, which lets later
 * visits correct earlier ones. Spin is derived from the forward total, and the slip readings use
 * the same denominators as the solve.
 */
#include "engine/physics/TireContact.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

// Added to the rolling speed under the slip ratio and slip angle, so that both stay finite at rest.
// Small, because the solve is implicit and needs no softening to stay stable.
constexpr float kForwardSlipFloor = 0.1f;  // m/s
constexpr float kSideSlipFloor = 0.1f;     // m/s
constexpr int kNewtonIterations = 12;

float signOf(float x) { return x > 0.0f ? 1.0f : (x < 0.0f ? -1.0f : 0.0f); }

} // namespace

void TireContact::begin(const Input& input, const ChassisVelocity& chassis)
{
    in_ = input;
    // The floors keep the later divisions by inverse mass finite when the chassis hardly yields
    // along an axis.
    invMassForward_ = std::max(chassis.inverseMassAlong(in_.forward, in_.offset), 1e-9f);
    invMassSide_ = std::max(chassis.inverseMassAlong(in_.side, in_.offset), 1e-9f);
    invMassNormal_ = std::max(chassis.inverseMassAlong(in_.normal, in_.offset), 1e-9f);
    wheelInvMass_ = in_.radius * in_.radius / in_.inertia;
    gripScale_ = std::max(in_.load, 0.0f) * in_.dt;
    forwardLimit_ = in_.forwardCurve->peak() * gripScale_;
    sideLimit_ = in_.sidewaysCurve->peak() * gripScale_;
    forwardDen_ = in_.rollingSpeed + kForwardSlipFloor;
    sideDen_ = in_.rollingSpeed + kSideSlipFloor;
    forwardImpulse_ = 0.0f;
    sideImpulse_ = 0.0f;
    normalImpulse_ = 0.0f;
    spin_ = spinFor(0.0f);
}

float TireContact::spinFor(float forwardImpulse) const
{
    const float x = in_.freeSpin - forwardImpulse * in_.radius / in_.inertia;
    const float brake = in_.brakeImpulse / in_.inertia;
    // The brake takes spin towards zero and stops there: with a brake change of 2 rad/s, 5 becomes
    // 3, while 1 becomes 0 (locked).
    return x - std::clamp(x, -brake, brake);
}

glm::vec3 TireContact::contactVelocity(const ChassisVelocity& chassis) const
{
    return chassis.velocityAt(in_.offset) - in_.groundVelocity;
}

float TireContact::forwardTarget(float speed) const
{
    // Slip velocity (tread minus ground, positive while driving) for a total impulse l; it falls as
    // l grows: the chassis speeds up and the tread slows down.
    const float r = in_.radius;
    auto slipVelocity = [&](float l) {
        // The chassis velocity already contains forwardImpulse_, so only the part of l beyond it
        // changes the speed.
        return r * spinFor(l) - (speed + (l - forwardImpulse_) * invMassForward_);
    };

    if (in_.holding) {
        // Rigid: the impulse that brings slip to zero, through the brake's three regimes (spinning
        // forward against it, locked by it, spinning backward against it).
        const float brake = in_.brakeImpulse / in_.inertia;
        // Between lo and hi the wheel is locked. With free spin 10, brake impulse 4, inertia 1 and
        // radius 0.3 they are 20 and about 46.7 N·s. Outside that range tread and chassis both
        // yield, so their inverse masses add; inside it only the chassis does.
        const float lo = (in_.freeSpin - brake) * in_.inertia / r;
        const float hi = (in_.freeSpin + brake) * in_.inertia / r;
        const float atLo = slipVelocity(lo);
        const float atHi = slipVelocity(hi);
        float l;
        if (atLo <= 0.0f)
            l = lo + atLo / (wheelInvMass_ + invMassForward_);
        else if (atHi >= 0.0f)
            l = hi + atHi / (wheelInvMass_ + invMassForward_);
        else
            l = forwardImpulse_ - speed / invMassForward_;
        return std::clamp(l, -forwardLimit_, forwardLimit_);
    }

    const WheelFrictionCurve& curve = *in_.forwardCurve;
    float lo = -forwardLimit_;
    float hi = forwardLimit_;
    float l = std::clamp(forwardImpulse_, lo, hi);
    const float tolerance = 1e-5f * forwardLimit_ + 1e-9f;
    const float brake = in_.brakeImpulse / in_.inertia;
    for (int i = 0; i < kNewtonIterations; ++i) {
        const float slip = slipVelocity(l) / forwardDen_;
        float slope;
        // Zero when the impulse equals what the curve gives at the slip that impulse leaves. A
        // positive residual means l is too large, so it becomes the upper bound.
        const float residual = l - signOf(slip) * gripScale_ * curve.evaluate(slip, slope);
        if (std::fabs(residual) <= tolerance)
            break;
        (residual > 0.0f ? hi : lo) = l;
        const float x = in_.freeSpin - l * r / in_.inertia;
        // A locked tread does not respond to a small change of impulse, so only the chassis then
        // contributes to the derivative.
        const float treadInvMass = std::fabs(x) > brake ? wheelInvMass_ : 0.0f;
        const float derivative =
            1.0f + gripScale_ * slope / forwardDen_ * (invMassForward_ + treadInvMass);
        float next = l - residual / derivative;
        // Past the curve's peak the slope can send a Newton step out of the bracket; halving the
        // bracket replaces it, so 130 in (0, 100) becomes 50. The negated test also catches NaN.
        if (!(next > lo && next < hi))
            next = 0.5f * (lo + hi);
        l = next;
    }
    return l;
}

float TireContact::sidewaysTarget(float speed) const
{
    if (in_.holdingSideways)
        return std::clamp(sideImpulse_ - speed / invMassSide_, -sideLimit_, sideLimit_);

    const WheelFrictionCurve& curve = *in_.sidewaysCurve;
    float lo = -sideLimit_;
    float hi = sideLimit_;
    float l = std::clamp(sideImpulse_, lo, hi);
    const float tolerance = 1e-5f * sideLimit_ + 1e-9f;
    for (int i = 0; i < kNewtonIterations; ++i) {
        const float v = speed + (l - sideImpulse_) * invMassSide_;
        const float q = v / sideDen_;
        const float angle = std::atan(q);
        float slope;
        // The sign is opposite to the forward case because this is the chassis's own sideways
        // velocity, which rises with l, and grip must oppose it.
        const float residual = l + signOf(v) * gripScale_ * curve.evaluate(angle, slope);
        if (std::fabs(residual) <= tolerance)
            break;
        (residual > 0.0f ? hi : lo) = l;
        // The curve is read at an angle, so the chain rule brings in the derivative of atan, 1 /
        // (1 + q²).
        const float derivative =
            1.0f + gripScale_ * slope / (1.0f + q * q) / sideDen_ * invMassSide_;
        float next = l - residual / derivative;
        if (!(next > lo && next < hi))
            next = 0.5f * (lo + hi);
        l = next;
    }
    return l;
}

void TireContact::solve(ChassisVelocity& chassis)
{
    if (in_.bumpStop) {
        const float approach = glm::dot(contactVelocity(chassis), in_.normal);
        // The clamp is on the total, not the step, so the stop never pulls: from 10 N·s, a change
        // of -4 leaves 6 and one of -15 leaves 0.
        const float total = std::max(0.0f, normalImpulse_ - approach / invMassNormal_);
        chassis.applyImpulse(in_.normal * (total - normalImpulse_), in_.offset);
        normalImpulse_ = total;
    }

    const float forward = forwardTarget(glm::dot(contactVelocity(chassis), in_.forward));
    chassis.applyImpulse(in_.forward * (forward - forwardImpulse_), in_.offset);
    forwardImpulse_ = forward;

    float side = sidewaysTarget(glm::dot(contactVelocity(chassis), in_.side));
    float fwd = forwardImpulse_;
    const float circle = std::max(forwardLimit_, sideLimit_);
    const float combined = std::hypot(fwd, side);
    if (combined > circle && combined > 0.0f) {
        // Both parts shrink equally, which keeps the direction: 300 forward and 400 sideways with
        // a circle of 400 scale by 0.8 to 240 and 320.
        const float scale = circle / combined;
        fwd *= scale;
        side *= scale;
    }
    // The unscaled forward impulse is already on the chassis, so this difference takes back what
    // the circle removed. Spin is computed afterwards, from the forward impulse that remains.
    chassis.applyImpulse(in_.forward * (fwd - forwardImpulse_) + in_.side * (side - sideImpulse_),
                         in_.offset);
    forwardImpulse_ = fwd;
    sideImpulse_ = side;
    spin_ = spinFor(forwardImpulse_);
}

glm::vec3 TireContact::impulse() const
{
    return in_.forward * forwardImpulse_ + in_.side * sideImpulse_ + in_.normal * normalImpulse_;
}

float TireContact::forwardSlip(const ChassisVelocity& chassis) const
{
    const float speed = glm::dot(contactVelocity(chassis), in_.forward);
    // Uses the velocity passed in, so the other wheels' later impulses count too. Tread at 30 m/s,
    // ground speed 29 and denominator 29.1 give about 0.034.
    return (in_.radius * spin_ - speed) / forwardDen_;
}

float TireContact::sidewaysSlip(const ChassisVelocity& chassis) const
{
    return std::atan(glm::dot(contactVelocity(chassis), in_.side) / sideDen_);
}

} // namespace engine

#pragma once

namespace engine {

/// Tyre grip against slip, as a multiple of the wheel's load.
///
/// From (0, 0) the curve rises to (extremumSlip, extremumValue) with zero slope there, eases to
/// (asymptoteSlip, asymptoteValue) and stays flat beyond; `stiffness` scales the values, so 2 means
/// twice the grip at every slip. Forward slip is the slip ratio (tyre surface speed over ground
/// speed, minus one); sideways slip is the slip angle in radians.
struct WheelFrictionCurve {
    float extremumSlip = 0.4f;
    float extremumValue = 1.0f;
    float asymptoteSlip = 0.8f;
    float asymptoteValue = 0.5f;
    float stiffness = 1.0f;

    /// Grip at `slip` (either sign), stiffness included; never negative.
    float evaluate(float slip) const;
    /// d(evaluate)/d|slip| at `slip`, stiffness included.
    float slope(float slip) const;
    /// evaluate(slip), with slope(slip) into `slope`: the tyre solver's Newton steps need both at
    /// every visit, and one pass finds the segment once.
    float evaluate(float slip, float& slope) const;
    /// The highest grip the curve reaches, stiffness included.
    float peak() const;

    static WheelFrictionCurve forwardDefault() { return {0.4f, 1.0f, 0.8f, 0.5f, 1.0f}; }
    static WheelFrictionCurve sidewaysDefault() { return {0.2f, 1.0f, 0.5f, 0.75f, 1.0f}; }
};

} // namespace engine

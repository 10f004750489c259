/*
 * Evaluates a tyre grip curve as a parabola up to the extremum, a smoothstep on to the asymptote
 * and a flat tail. Value and slope can be had apart or in one pass. All three functions repeat the
 * same clamping and choice of segment, so a change to one has to be made in the others.
 */
#include "engine/physics/WheelFrictionCurve.h"

#include <algorithm>
#include <cmath>

namespace engine {

float WheelFrictionCurve::evaluate(float slip) const
{
    const float s = std::fabs(slip);
    // Degenerate authoring (zero or crossed slips) falls back to the flat parts instead of dividing
    // by zero: a tyre with a broken curve still grips.
    const float xe = std::max(extremumSlip, 1e-6f);
    // With xa equal to xe the middle segment is empty, so its division by xa - xe is not reached.
    const float xa = std::max(asymptoteSlip, xe);
    float y;
    // True for NaN alone, which would otherwise fail both comparisons below and get the
    // asymptote's grip.
    if (!(s == s))
        y = 0.0f;
    else if (s <= xe) {
        const float t = s / xe;
        // With the extremum at (0.4, 1), slip 0.2 gives t = 0.5 and y = 0.75.
        y = extremumValue * (2.0f * t - t * t);
    } else if (s < xa) {
        const float u = (s - xe) / (xa - xe);
        // From (0.4, 1) to (0.8, 0.5), slip 0.6 gives u = 0.5 and y = 0.75.
        y = extremumValue + (asymptoteValue - extremumValue) * u * u * (3.0f - 2.0f * u);
    } else {
        y = asymptoteValue;
    }
    return std::max(0.0f, y * stiffness);
}

float WheelFrictionCurve::slope(float slip) const
{
    const float s = std::fabs(slip);
    const float xe = std::max(extremumSlip, 1e-6f);
    const float xa = std::max(asymptoteSlip, xe);
    // Where the grip is zero the slope is reported as zero too, including at slip 0.
    if (!(s == s) || evaluate(slip) <= 0.0f)
        return 0.0f;
    if (s <= xe)
        return stiffness * extremumValue * 2.0f * (1.0f - s / xe) / xe;
    if (s < xa) {
        const float u = (s - xe) / (xa - xe);
        // Negative while grip falls off: from (0.4, 1) to (0.8, 0.5), slip 0.6 gives -1.875.
        return stiffness * (asymptoteValue - extremumValue) * 6.0f * u * (1.0f - u) / (xa - xe);
    }
    return 0.0f;
}

float WheelFrictionCurve::evaluate(float slip, float& slopeOut) const
{
    // The same arithmetic as evaluate() and slope() apart, so either way gives the same bits.
    const float s = std::fabs(slip);
    const float xe = std::max(extremumSlip, 1e-6f);
    const float xa = std::max(asymptoteSlip, xe);
    float y;
    float d;
    if (!(s == s)) {
        y = 0.0f;
        d = 0.0f;
    } else if (s <= xe) {
        const float t = s / xe;
        y = extremumValue * (2.0f * t - t * t);
        d = stiffness * extremumValue * 2.0f * (1.0f - s / xe) / xe;
    } else if (s < xa) {
        const float u = (s - xe) / (xa - xe);
        y = extremumValue + (asymptoteValue - extremumValue) * u * u * (3.0f - 2.0f * u);
        d = stiffness * (asymptoteValue - extremumValue) * 6.0f * u * (1.0f - u) / (xa - xe);
    } else {
        y = asymptoteValue;
        d = 0.0f;
    }
    const float value = std::max(0.0f, y * stiffness);
    slopeOut = value <= 0.0f ? 0.0f : d;
    return value;
}

float WheelFrictionCurve::peak() const
{
    // With stiffness not negative, the two end values suffice because neither segment overshoots
    // its ends.
    return std::max(0.0f, std::max(extremumValue, asymptoteValue) * stiffness);
}

} // namespace engine

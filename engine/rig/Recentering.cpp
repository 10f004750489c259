#include "engine/rig/Recentering.h"

#include "engine/rig/AxisState.h"

#include <cmath>

namespace engine {

namespace {

// ln(100): an exponential ease that has covered 99 % of the way after its stated time.
constexpr float kNinetyNine = 4.6052f;

}  // namespace

void Recentering::Step(AxisState& axis, float centre, float dt, bool hadInput) {
    if (hadInput) {
        idle_ = 0.0f;
        return;
    }
    idle_ += dt;
    if (!enabled || idle_ < waitTime) return;
    float delta = centre - axis.value;
    if (axis.wrap) {
        const float span = axis.maxValue - axis.minValue;
        delta = std::remainder(delta, span);
    }
    const float t = recenteringTime > 0.0f ? 1.0f - std::exp(-kNinetyNine * dt / recenteringTime) : 1.0f;
    axis.value = axis.Fit(axis.value + delta * t);
}

}  // namespace engine

/*
 * Turns an axis reading into a change of a bounded value, then wraps or clamps the result into its
 * range.
 */
#include "engine/rig/AxisState.h"

#include "engine/rig/AxisInput.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

constexpr float kDeadZone = 1e-4f;  // input below this is a finger resting, not a drag

}  // namespace

bool AxisState::Update(float dt) {
    if (!inputAxisName.empty()) inputAxisValue = AxisInput::Get(inputAxisName);
    const float input = invertInput ? -inputAxisValue : inputAxisValue;
    if (std::abs(input) < kDeadZone) return false;
    value = Fit(value + input * maxSpeed * dt);
    return true;
}

float AxisState::Fit(float v) const {
    if (!wrap) return std::clamp(v, minValue, maxValue);
    const float span = maxValue - minValue;
    if (span <= 0.0f) return minValue;
    // fmod keeps the sign of its first argument, hence the added span: in -180..180, -190 gives
    // -10, then 350, and returns 170.
    float r = std::fmod(v - minValue, span);
    if (r < 0.0f) r += span;
    return minValue + r;
}

}  // namespace engine

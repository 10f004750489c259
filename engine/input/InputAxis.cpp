/*
 * Turns two held flags into a direction and a smoothed value that moves towards it by rate times
 * dt.
 */
#include "engine/input/InputAxis.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

float MoveTowards(float current, float target, float maxStep) {
    if (std::abs(target - current) <= maxStep) return target;
    return current + (target > current ? maxStep : -maxStep);
}

}  // namespace

void InputAxis::Advance(bool positiveHeld, bool negativeHeld, float dt) {
    // Both sides held cancel out, as with two fingers on the two arrow keys.
    raw_ = static_cast<float>(positiveHeld) - static_cast<float>(negativeHeld);
    // A negative step would make MoveTowards walk away from its target.
    dt = std::max(dt, 0.0f);
    if (raw_ != 0.0f) {
        // With value 0.6, raw −1, sensitivity 3 and dt 0.1, snapping gives −0.3; without it the
        // value would be 0.3.
        if (settings_.snap && value_ != 0.0f && (value_ > 0.0f) != (raw_ > 0.0f)) value_ = 0.0f;
        value_ = MoveTowards(value_, raw_, settings_.sensitivity * dt);
    } else {
        value_ = MoveTowards(value_, 0.0f, settings_.gravity * dt);
    }
}

float InputAxis::value() const { return std::abs(value_) < settings_.dead ? 0.0f : value_; }

}  // namespace engine

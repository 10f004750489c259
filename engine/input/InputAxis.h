#pragma once

#include "engine/input/KeyCode.h"

#include <string>

namespace engine {

/// A keyboard axis ("Horizontal", "Vertical"): two pairs of keys give a raw value of −1, 0 or 1,
/// and the smoothed value follows it the way players of desktop games expect — it ramps up at
/// `sensitivity`, falls back to rest at `gravity`, and jumps to 0 first when the direction flips.
class InputAxis {
public:
    struct Settings {
        std::string name;
        KeyCode positive = KeyCode::None;
        KeyCode negative = KeyCode::None;
        KeyCode altPositive = KeyCode::None;
        KeyCode altNegative = KeyCode::None;
        float gravity = 3.0f;      ///< units/s back towards 0 with no key held
        float sensitivity = 3.0f;  ///< units/s towards the target with a key held
        float dead = 0.001f;       ///< |value| below this reads as 0
        bool snap = true;          ///< reversing jumps to 0 before ramping the other way
    };

    explicit InputAxis(Settings settings) : settings_(std::move(settings)) {}

    const Settings& settings() const { return settings_; }

    /// One frame: `positiveHeld` / `negativeHeld` say whether either key of each side is down.
    void Advance(bool positiveHeld, bool negativeHeld, float dt);

    float value() const;  ///< smoothed, −1 … 1
    float raw() const { return raw_; }
    void Reset() { value_ = raw_ = 0.0f; }

private:
    Settings settings_;
    float value_ = 0.0f;
    float raw_ = 0.0f;
};

}  // namespace engine

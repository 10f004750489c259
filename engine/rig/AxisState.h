#pragma once

#include <string>

namespace engine {

/// One input-driven value of a rig: the heading of an orbit (degrees, wrapping) or the height on
/// a free-look rig (0 bottom orbit … 1 top orbit, clamped). Each step the input (read from the
/// named axis, or written by a component into `inputAxisValue`) moves the value by
/// input × `maxSpeed` × step time.
struct AxisState {
    float value = 0.0f;
    float minValue = -180.0f;
    float maxValue = 180.0f;
    bool wrap = true;          ///< heading: leaving one end comes back at the other
    float maxSpeed = 300.0f;   ///< value units per second at input 1
    std::string inputAxisName;  ///< empty: only `inputAxisValue` written by others counts
    float inputAxisValue = 0.0f;
    bool invertInput = false;

    /// Reads the named axis (when there is one) and moves the value. True when there was input.
    bool Update(float dt);
    /// Puts `v` inside the range (wrapped or clamped).
    float Fit(float v) const;
};

}  // namespace engine

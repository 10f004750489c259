#pragma once

namespace engine {

struct AxisState;

/// Brings an axis back to its centre once its input has been idle for `waitTime`, taking about
/// `recenteringTime` to get there. Switched on and off by the game (the drive model turns it off
/// while the player steers the view, the touch source while a finger is down).
struct Recentering {
    bool enabled = true;
    float waitTime = 1.0f;         ///< s of idle input before recentring starts
    float recenteringTime = 2.0f;  ///< s, the time the easing takes (99 % of the way)

    /// One step: `hadInput` restarts the wait. Heading axes ease along the shorter way round.
    void Step(AxisState& axis, float centre, float dt, bool hadInput);

private:
    float idle_ = 0.0f;
};

}  // namespace engine

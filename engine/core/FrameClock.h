#pragma once

#include <cstdint>

namespace engine {

/// Advances frame time and portions scaled time into fixed steps; publishes the results in Time.
/// The master clocks are doubles: float seconds lose the millisecond after a few hours of play.
class FrameClock {
public:
    /// Starts a frame of `unscaledDt` seconds (negative or not finite counts as 0).
    static void BeginFrame(float unscaledDt);
    /// Takes the next fixed step if enough scaled time has accumulated; while it returns true,
    /// Time::deltaTime/time read as the step's. Call until it returns false.
    static bool NextFixedStep();

    static double now();       ///< scaled seconds, as Time::time (the step's time inside a step)
    static double realtime();  ///< unscaled seconds since start
    static uint64_t frameCount();
    static uint64_t fixedStepCount();

    /// Back to time zero and the default settings in Time.
    static void Reset();

private:
    static void PublishFrame();

    static inline double time_ = 0.0;
    static inline double unscaledTime_ = 0.0;
    static inline double fixedTime_ = 0.0;
    static inline double accumulator_ = 0.0;
    static inline double smoothDelta_ = 0.0;
    static inline float frameDelta_ = 0.0f;
    static inline uint64_t frames_ = 0;
    static inline uint64_t fixedSteps_ = 0;
    static inline bool inStep_ = false;
    static inline bool badStepReported_ = false;
};

}  // namespace engine

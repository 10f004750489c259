/*
 * Turns real frame times into game time and splits that into fixed steps, publishing the results
 * through the Time globals. Each frame needs one BeginFrame, then NextFixedStep until it returns
 * false; that last call puts the frame's values back after the steps have replaced them. Time left
 * over stays in accumulator_ for the next frame.
 */
#include "engine/core/FrameClock.h"

#include "engine/core/Log.h"
#include "engine/core/Time.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace engine {

namespace {
// Sums of float frame times drift by a few ulps; without slack, 50 frames of 0.02 s could make
// 49 steps. 1 µs is far below anything a step could mean.
constexpr double kStepSlack = 1e-6;
// Weight of the newest frame in smoothDeltaTime.
constexpr double kSmoothing = 0.2;
}  // namespace

void FrameClock::BeginFrame(float unscaledDt) {
    if (!std::isfinite(unscaledDt) || unscaledDt < 0.0f) {
        Log::Warning("frame time " + std::to_string(unscaledDt) + " s is not a duration; using 0");
        unscaledDt = 0.0f;
    }
    if (!std::isfinite(Time::timeScale) || Time::timeScale < 0.0f) {
        Log::Error("Time.timeScale " + std::to_string(Time::timeScale) + " is not allowed; using 0");
        Time::timeScale = 0.0f;
    }
    const float cap = Time::maximumDeltaTime > 0.0f ? Time::maximumDeltaTime : 0.3333f;
    // Only scaled time is capped; unscaledTime_ takes the full duration. With the default settings
    // a 1 s stall adds 0.3333 s of game time, or 16 steps of 0.02 s from an empty accumulator.
    const double scaled = static_cast<double>(std::min(unscaledDt, cap)) * Time::timeScale;

    ++frames_;
    unscaledTime_ += unscaledDt;
    time_ += scaled;
    accumulator_ += scaled;
    // The first frame seeds the average, which would otherwise climb slowly from zero.
    smoothDelta_ = frames_ == 1 ? scaled : smoothDelta_ + (scaled - smoothDelta_) * kSmoothing;
    frameDelta_ = static_cast<float>(scaled);

    Time::unscaledDeltaTime = unscaledDt;
    PublishFrame();
}

bool FrameClock::NextFixedStep() {
    const double step = Time::fixedDeltaTime;
    // Written as a negation so that NaN is caught too. The error is logged once until Reset, and
    // the accumulator is emptied so no backlog bursts out when the step becomes valid again.
    if (!(step > 0.0)) {
        if (!badStepReported_) Log::Error("Time.fixedDeltaTime must be above 0; no fixed steps run");
        badStepReported_ = true;
        accumulator_ = 0.0;
    } else if (accumulator_ + kStepSlack >= step) {
        // The slack can admit a step slightly larger than the accumulator, so the remainder is
        // held at zero. A 0.05 s frame at 0.02 s runs two steps and carries 0.01 s over.
        accumulator_ = std::max(0.0, accumulator_ - step);
        fixedTime_ += step;
        ++fixedSteps_;
        inStep_ = true;
        Time::deltaTime = static_cast<float>(step);
        Time::time = static_cast<float>(fixedTime_);
        Time::fixedTime = static_cast<float>(fixedTime_);
        Time::inFixedTimeStep = true;
        return true;
    }
    // Only a frame that ran at least one step has replaced values to restore.
    if (inStep_) {
        inStep_ = false;
        PublishFrame();
    }
    return false;
}

void FrameClock::PublishFrame() {
    Time::deltaTime = frameDelta_;
    Time::smoothDeltaTime = static_cast<float>(smoothDelta_);
    Time::time = static_cast<float>(time_);
    Time::unscaledTime = static_cast<float>(unscaledTime_);
    Time::realtimeSinceStartup = static_cast<float>(unscaledTime_);
    Time::fixedTime = static_cast<float>(fixedTime_);
    Time::frameCount = static_cast<int>(frames_);
    Time::inFixedTimeStep = false;
}

// Follows the clock that Time::time shows: fixed time inside a step, frame time outside it.
double FrameClock::now() { return inStep_ ? fixedTime_ : time_; }
double FrameClock::realtime() { return unscaledTime_; }
uint64_t FrameClock::frameCount() { return frames_; }
uint64_t FrameClock::fixedStepCount() { return fixedSteps_; }

void FrameClock::Reset() {
    time_ = unscaledTime_ = fixedTime_ = accumulator_ = smoothDelta_ = 0.0;
    frameDelta_ = 0.0f;
    frames_ = fixedSteps_ = 0;
    inStep_ = false;
    badStepReported_ = false;
    // The public settings go back to their defaults too, so values changed by game code do not
    // outlive a reset.
    Time::fixedDeltaTime = 0.02f;
    Time::maximumDeltaTime = 0.3333f;
    Time::timeScale = 1.0f;
    Time::unscaledDeltaTime = 0.0f;
    PublishFrame();
}

}  // namespace engine

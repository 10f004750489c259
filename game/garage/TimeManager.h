#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/device/LocalDateTime.h"

#include <chrono>
#include <string>

// The lucky wheel's one-hour wait between cycles, counted in real time also while the game is
// closed. The remaining seconds count down with frame time while the game runs; at every pause
// and at quit the remainder and the local time are stored ("SpinTimer", "DateTimeNow"), and a
// wait resumed at the next start takes off the time that passed on the local clock.
//
// Time stamps are stored as ISO 8601 text ("2026-12-23T13:45:07"): the same on every language
// setting of the device, and read back exactly. The local clock is engine::LocalClock, which
// tests set. A clock that went backwards (the player changed it, a time-zone move) counts as no
// time passed, and no wait is ever resumed at more than the full hour.
class TimeManager : public engine::Behaviour {
public:
    static engine::Ref<TimeManager> instance;

    static constexpr float kOneHour = 3600.0f;  ///< s, a full wait

    float luckyWheelTimer = kOneHour;  ///< s of the wait left
    bool isLuckyWheelTimerStarted = false;
    engine::LocalDateTime oneHourTime;       ///< when a fresh wait ends
    std::chrono::seconds expectedResult{0};  ///< the span last measured against the stored time
    engine::LocalDateTime lastRecord;        ///< the time stamp the wait was measured from
    bool isPaused = false;
    int spinCount = 0;

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;
    void OnApplicationPause(bool paused) override;
    void OnApplicationQuit() override;

    /// Stops the wait (isStart false) or starts it at `MaxTimer` seconds; a start resumes a stored
    /// wait when "ExpectedResult" is present.
    void InitLuckyWheelTimer(float MaxTimer, bool isStart);
    /// Kept for the pause button's binding; the application pause is what counts.
    void Pause(bool paused) { (void)paused; }

    /// "[-][d.]hh:mm:ss", as a span is usually written ("01:00:00", "1.02:03:04").
    static std::string FormatSpan(std::chrono::seconds span);

private:
    // The stored time stamp, or now (with a warning) when it is missing or unreadable.
    engine::LocalDateTime StoredTimeOr(const engine::LocalDateTime& now) const;

    bool registered_ = false;
};

/*
 * Counts down a wait of at most one hour and carries it over a restart. Awake claims the static
 * instance, Start begins the wait when the stored spin count is 2, and Update subtracts frame time
 * while the wait runs and the game is not paused. Pause and quit write the seconds left, the local
 * time and the last measured span. The next start of the wait uses the presence of that span, not
 * its value, to tell a resumed wait from a fresh one.
 */
#include "game/garage/TimeManager.h"

#include "game/data/Keys.h"
#include "game/data/Prefs.h"

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/device/LocalClock.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>

engine::Ref<TimeManager> TimeManager::instance;

void TimeManager::Awake() {
    // A second manager leaves the first in place and keeps registered_ false, so its own
    // destruction does not clear the instance.
    if (instance) return;
    instance = engine::Ref<TimeManager>(this);
    registered_ = true;
}

void TimeManager::OnDestroy() {
    if (registered_ && instance.get() == this) instance.reset();
}

void TimeManager::Start() {
    spinCount = Prefs::Get(Keys::SpinCount);
    if (spinCount == 2) InitLuckyWheelTimer(Prefs::Get(Keys::SpinTimer), true);
}

void TimeManager::Update() {
    if (isLuckyWheelTimerStarted && !isPaused) luckyWheelTimer -= engine::Time::deltaTime;
}

// A missing stamp falls back to now silently; only an unreadable one is warned about. In both
// cases a resumed wait measures zero seconds passed and loses nothing.
engine::LocalDateTime TimeManager::StoredTimeOr(const engine::LocalDateTime& now) const {
    if (!Prefs::Has(Keys::DateTimeNow)) return now;
    const std::string text = Prefs::Get(Keys::DateTimeNow);
    if (auto stored = engine::LocalDateTime::Parse(text)) return *stored;
    engine::Log::Warning("Lucky wheel: the stored time \"" + text +
                         "\" is not a date and time; the wait counts from now.");
    return now;
}

void TimeManager::InitLuckyWheelTimer(float MaxTimer, bool isStart) {
    // A stored remainder that is not a number or beyond the hour (a damaged store) is a full wait.
    if (!std::isfinite(MaxTimer) || MaxTimer > kOneHour) MaxTimer = kOneHour;
    luckyWheelTimer = MaxTimer;
    if (!isStart) {
        isLuckyWheelTimerStarted = false;
        return;
    }
    isLuckyWheelTimerStarted = true;
    const engine::LocalDateTime now = engine::LocalClock::Now();
    lastRecord = StoredTimeOr(now);
    if (!Prefs::Has(Keys::ExpectedResult)) {
        oneHourTime = now + std::chrono::seconds(static_cast<long long>(kOneHour));
        expectedResult = oneHourTime - lastRecord;
    } else {
        expectedResult = now - lastRecord;
        const long long passed = expectedResult.count();
        engine::Log::Info("Gecen süre sn: " + std::to_string(passed));
        // A clock set back makes no time pass rather than lengthen the wait.
        const float seconds = static_cast<float>(std::max(0LL, passed));
        // The remainder is read from the store again, not taken from MaxTimer, so the cap is
        // needed a second time. With 3000 s stored and 600 s passed, 2400 s are left. With 9000 s
        // stored, the 8400 s left over are cut to 3600.
        luckyWheelTimer = std::min(kOneHour, Prefs::Get(Keys::SpinTimer) - seconds);
        // NaN compares false, so std::min has already turned it into the full hour; what this line
        // still catches is negative infinity.
        if (!std::isfinite(luckyWheelTimer)) luckyWheelTimer = kOneHour;
        // When the resumed wait ends, rather than an empty time stamp.
        oneHourTime = now + std::chrono::seconds(static_cast<long long>(std::max(0.0f, luckyWheelTimer)));
    }
    Prefs::Set(Keys::OneHourTime, oneHourTime.ToIso8601());
}

void TimeManager::OnApplicationPause(bool paused) {
    if (!paused) {
        isPaused = false;
        return;
    }
    // A wait that is not running is stored as a full hour, whatever luckyWheelTimer holds.
    isPaused = true;
    // A failed write is logged by the store and changes nothing here: the game goes on.
    Prefs::Set(Keys::SpinTimer, isLuckyWheelTimerStarted ? luckyWheelTimer : kOneHour);
    Prefs::Set(Keys::DateTimeNow, engine::LocalClock::Now().ToIso8601());
    Prefs::Set(Keys::ExpectedResult, FormatSpan(expectedResult));
    Prefs::Set(Keys::SpinTimerReward, 0.0f);
    engine::Log::Info("PAUSE DURUMU " + std::string(isPaused ? "true" : "false") + " timer " +
                      std::to_string(luckyWheelTimer) + " running " + (isLuckyWheelTimerStarted ? "true" : "false"));
}

void TimeManager::OnApplicationQuit() {
    Prefs::Set(Keys::SpinTimer, luckyWheelTimer);
    Prefs::Set(Keys::DateTimeNow, engine::LocalClock::Now().ToIso8601());
    Prefs::Set(Keys::ExpectedResult, FormatSpan(expectedResult));
}

std::string TimeManager::FormatSpan(std::chrono::seconds span) {
    long long total = span.count();
    const bool negative = total < 0;
    total = std::llabs(total);
    // The sign is taken off first so that each unit stays positive. 93784 s splits into 1 day, 2
    // hours, 3 minutes and 4 seconds and prints as "1.02:03:04"; -90 s prints as "-00:01:30".
    const long long days = total / 86400, hours = total / 3600 % 24, minutes = total / 60 % 60, seconds = total % 60;
    char text[48];
    if (days > 0)
        std::snprintf(text, sizeof text, "%s%lld.%02lld:%02lld:%02lld", negative ? "-" : "", days, hours, minutes, seconds);
    else
        std::snprintf(text, sizeof text, "%s%02lld:%02lld:%02lld", negative ? "-" : "", hours, minutes, seconds);
    return text;
}

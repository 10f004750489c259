#pragma once

#include "engine/device/LocalDateTime.h"

#include <functional>

namespace engine {

/// The local date and time, replaceable so tests can put the clock anywhere (a cool-down that
/// spans midnight, a clock set back) without waiting. Main thread only.
class LocalClock {
public:
    /// The override when one is set, else the system clock in the local time zone (TZ).
    static LocalDateTime Now();
    /// `now` is asked at every Now(); an empty function puts the system clock back.
    static void SetOverride(std::function<LocalDateTime()> now);
    static LocalDateTime SystemNow();

private:
    static std::function<LocalDateTime()>& Override();
};

} // namespace engine

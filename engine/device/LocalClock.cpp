#include "engine/device/LocalClock.h"

#include <chrono>
#include <ctime>

namespace engine {

std::function<LocalDateTime()>& LocalClock::Override()
{
    static std::function<LocalDateTime()> now;
    return now;
}

LocalDateTime LocalClock::Now()
{
    const auto& now = Override();
    return now ? now() : SystemNow();
}

void LocalClock::SetOverride(std::function<LocalDateTime()> now)
{
    Override() = std::move(now);
}

LocalDateTime LocalClock::SystemNow()
{
    const std::time_t now = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
    std::tm local{};
    localtime_r(&now, &local);
    // A leap second reads as :60; the reading one second earlier is the nearest valid one.
    const int second = local.tm_sec > 59 ? 59 : local.tm_sec;
    if (auto time = LocalDateTime::FromFields(local.tm_year + 1900, local.tm_mon + 1, local.tm_mday,
                                              local.tm_hour, local.tm_min, second))
        return *time;
    return {}; // beyond year 9999: not a clock the game will meet
}

} // namespace engine

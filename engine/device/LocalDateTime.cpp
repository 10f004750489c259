/*
 * Builds, reads and prints date-times held as a single count of local seconds. Parse checks the
 * layout and leaves the judgement of the numbers to FromFields, while the accessors split the
 * count afresh at each call and Format prints through them. Arithmetic works on the count, so
 * carries into days, months and years need no code of their own.
 */
#include "engine/device/LocalDateTime.h"

#include <charconv>
#include <cstdio>

namespace engine {

namespace {

using namespace std::chrono;

struct Fields {
    year_month_day date;
    hh_mm_ss<seconds> time;
};

Fields Split(local_seconds time)
{
    // Floor, not truncation, keeps times before 1970 right: -1 second is day -1 at 23:59:59, where
    // truncating would give day 0 and a negative time.
    const auto day = floor<days>(time);
    return {year_month_day(day), hh_mm_ss<seconds>(time - day)};
}

// Reads exactly `digits` decimal digits at `text[at]`.
bool Number(std::string_view text, std::size_t at, std::size_t digits, int& out)
{
    if (at + digits > text.size())
        return false;
    // from_chars alone would accept "-1" or stop early at "7 ", so each character is checked
    // first.
    for (std::size_t i = at; i < at + digits; ++i)
        if (text[i] < '0' || text[i] > '9')
            return false;
    return std::from_chars(text.data() + at, text.data() + at + digits, out).ec == std::errc();
}

} // namespace

std::optional<LocalDateTime> LocalDateTime::FromFields(int year, int month, int day, int hour, int minute,
                                                       int second)
{
    const year_month_day date{std::chrono::year(year), std::chrono::month(static_cast<unsigned>(month)),
                              std::chrono::day(static_cast<unsigned>(day))};
    // ok() knows month lengths and leap years: 2024-02-29 passes, 2023-02-29 does not.
    if (year < 0 || year > 9999 || month < 1 || day < 1 || !date.ok() || hour < 0 || hour > 23 ||
        minute < 0 || minute > 59 || second < 0 || second > 59)
        return std::nullopt;
    // 1970-01-02 01:00:05 becomes 86400 + 3600 + 5 = 90005 seconds.
    return LocalDateTime(local_days(date) + hours(hour) + minutes(minute) + seconds(second));
}

std::optional<LocalDateTime> LocalDateTime::Parse(std::string_view text)
{
    int y, mo, d, h, mi, s;
    // The length is tested first, which keeps the fixed indexes after it within the text.
    if (text.size() != 19 || text[4] != '-' || text[7] != '-' || (text[10] != ' ' && text[10] != 'T') ||
        text[13] != ':' || text[16] != ':')
        return std::nullopt;
    // The numbers start uninitialised; a failed read returns before FromFields could use them.
    if (!Number(text, 0, 4, y) || !Number(text, 5, 2, mo) || !Number(text, 8, 2, d) ||
        !Number(text, 11, 2, h) || !Number(text, 14, 2, mi) || !Number(text, 17, 2, s))
        return std::nullopt;
    return FromFields(y, mo, d, h, mi, s);
}

int LocalDateTime::Year() const { return static_cast<int>(Split(time_).date.year()); }
// chrono's month and day convert only to unsigned, hence the double cast.
int LocalDateTime::Month() const { return static_cast<int>(static_cast<unsigned>(Split(time_).date.month())); }
int LocalDateTime::Day() const { return static_cast<int>(static_cast<unsigned>(Split(time_).date.day())); }
int LocalDateTime::Hour() const { return static_cast<int>(Split(time_).time.hours().count()); }
int LocalDateTime::Minute() const { return static_cast<int>(Split(time_).time.minutes().count()); }
int LocalDateTime::Second() const { return static_cast<int>(Split(time_).time.seconds().count()); }

std::string LocalDateTime::Format(char separator) const
{
    char text[32];
    std::snprintf(text, sizeof text, "%04d-%02d-%02d%c%02d:%02d:%02d", Year(), Month(), Day(), separator,
                  Hour(), Minute(), Second());
    return text;
}

std::string LocalDateTime::ToString() const { return Format(' '); }
std::string LocalDateTime::ToIso8601() const { return Format('T'); }

LocalDateTime LocalDateTime::operator+(std::chrono::seconds offset) const
{
    return LocalDateTime(time_ + offset);
}

std::chrono::seconds LocalDateTime::operator-(const LocalDateTime& earlier) const
{
    // Negative when `earlier` is in fact the later reading.
    return time_ - earlier.time_;
}

} // namespace engine

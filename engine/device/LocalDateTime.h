#pragma once

#include <chrono>
#include <compare>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

/// A wall-clock reading in the player's time zone, to the second, years 0000 … 9999.
///
/// Arithmetic is on the readings themselves: the difference of two readings taken on either side
/// of a daylight-saving change is off by the shift, as with any local time stamp kept as text.
class LocalDateTime {
public:
    LocalDateTime() = default; ///< 1970-01-01 00:00:00

    /// Nothing when the fields do not name a real date and time (Feb 30, 24:00, second 60).
    static std::optional<LocalDateTime> FromFields(int year, int month, int day, int hour, int minute,
                                                   int second);
    /// Reads "YYYY-MM-DD HH:MM:SS" or "YYYY-MM-DDTHH:MM:SS" (what ToString / ToIso8601 write);
    /// anything else, including trailing text, gives nothing.
    static std::optional<LocalDateTime> Parse(std::string_view text);

    int Year() const;
    int Month() const;  ///< 1 … 12
    int Day() const;    ///< 1 … 31
    int Hour() const;   ///< 0 … 23
    int Minute() const; ///< 0 … 59
    int Second() const; ///< 0 … 59

    std::string ToString() const;  ///< "2026-12-23 13:45:07"
    std::string ToIso8601() const; ///< "2026-12-23T13:45:07"

    LocalDateTime operator+(std::chrono::seconds offset) const;
    LocalDateTime operator-(std::chrono::seconds offset) const { return *this + -offset; }
    std::chrono::seconds operator-(const LocalDateTime& earlier) const;

    friend auto operator<=>(const LocalDateTime&, const LocalDateTime&) = default;

private:
    explicit LocalDateTime(std::chrono::local_seconds time)
        : time_(time)
    {
    }
    std::string Format(char separator) const;

    std::chrono::local_seconds time_{};
};

} // namespace engine

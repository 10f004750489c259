/*
 * Checks a calendar date and time without a zone: building it from fields or text, writing it in
 * two forms, and adding or subtracting seconds. Parse and FromFields return an empty optional for
 * anything that is not a real date and time, so the tests cover both the values that must survive
 * a round trip and those that must be refused.
 */
#include "engine/device/LocalDateTime.h"

#include <gtest/gtest.h>

namespace {

using engine::LocalDateTime;
using namespace std::chrono_literals;

// Bad text is reported as a failure with the text itself, and the default value is returned so
// that the calling test can go on.
LocalDateTime At(const char* text)
{
    auto time = LocalDateTime::Parse(text);
    EXPECT_TRUE(time) << text;
    return time.value_or(LocalDateTime());
}

TEST(LocalDateTime, WritesAndReadsBothForms)
{
    const auto time = LocalDateTime::FromFields(2026, 12, 23, 13, 45, 7);
    ASSERT_TRUE(time);
    EXPECT_EQ(time->ToString(), "2026-12-23 13:45:07");
    EXPECT_EQ(time->ToIso8601(), "2026-12-23T13:45:07");
    EXPECT_EQ(LocalDateTime::Parse(time->ToString()), time);
    EXPECT_EQ(LocalDateTime::Parse(time->ToIso8601()), time);
    EXPECT_EQ((std::array{time->Year(), time->Month(), time->Day(), time->Hour(), time->Minute(), time->Second()}),
              (std::array{2026, 12, 23, 13, 45, 7}));
    // A default-constructed value is the start of 1970, not an invalid state.
    EXPECT_EQ(LocalDateTime().ToString(), "1970-01-01 00:00:00");
    EXPECT_EQ(At("0001-01-01 00:00:00").Year(), 1);
}

TEST(LocalDateTime, RejectsTextThatIsNotADateAndTime)
{
    // Some of these have the 19 characters of a valid text, such as the one with a one-digit hour
    // and a trailing space or the year "+026", so checking the length is not enough. Others have
    // the right form but an impossible field, such as 29 February in 2027.
    for (const char* text : {"", "2026-12-23", "2026-12-23 13:45", "2026-12-23 13:45:07 ", "2026/12/23 13:45:07",
                             "2026-12-23x13:45:07", "2026-13-01 00:00:00", "2027-02-29 00:00:00",
                             "2026-04-31 00:00:00", "2026-12-23 24:00:00", "2026-12-23 23:60:00",
                             "2026-12-23 23:59:60", "2026-00-10 10:00:00", "+026-12-23 13:45:07",
                             "2026-12-23 1:45:07 ", "12/23/2026 1:45:07 PM"})
        EXPECT_FALSE(LocalDateTime::Parse(text)) << text;
    EXPECT_TRUE(LocalDateTime::Parse("2028-02-29 00:00:00")) << "leap day";
    // The year is limited to four digits, which the text form depends on.
    EXPECT_FALSE(LocalDateTime::FromFields(10000, 1, 1, 0, 0, 0));
    EXPECT_FALSE(LocalDateTime::FromFields(2026, -1, 1, 0, 0, 0));
}

TEST(LocalDateTime, ArithmeticCrossesDaysMonthsAndYears)
{
    struct Case {
        const char* from;
        std::chrono::seconds offset;
        const char* to;
    };
    // The two February rows differ only in the year: 45 seconds after 23:59:30 is 00:00:15 on the
    // 29th in the leap year 2028, but on 1 March in 2027.
    const Case cases[] = {
        {"2026-12-23 13:45:07", 1h, "2026-12-23 14:45:07"},
        {"2026-12-31 23:30:00", 1h, "2027-01-01 00:30:00"},
        {"2028-02-28 23:59:30", 45s, "2028-02-29 00:00:15"},
        {"2027-02-28 23:59:30", 45s, "2027-03-01 00:00:15"},
        {"2026-03-01 00:00:10", -20s, "2026-02-28 23:59:50"},
        {"2026-01-01 00:00:00", 365 * 24h, "2027-01-01 00:00:00"},
    };
    for (const auto& c : cases) {
        const LocalDateTime from = At(c.from), to = At(c.to);
        EXPECT_EQ((from + c.offset).ToString(), c.to) << c.from;
        EXPECT_EQ(to - from, c.offset) << c.from;
        EXPECT_EQ((to - c.offset), from) << c.to;
        // Ordering must agree with the sign of the offset; no row has a zero offset, so one of the
        // two directions always holds.
        EXPECT_EQ(c.offset > 0s, from < to);
    }
}

} // namespace

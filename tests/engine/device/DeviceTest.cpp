/*
 * Checks what Device reports about its surroundings: the language, a stable id and the local time.
 * Each answer comes from the system unless something is put in its place, and the tests switch
 * between the two through environment variables, a data directory and a clock function. These
 * replacements are shared by the whole process, so they have to be cleared again.
 */
#include "tests/support/ScopedEnv.h"
#include "tests/support/TempDir.h"

#include "engine/device/Device.h"
#include "engine/device/LocalClock.h"

#include <gtest/gtest.h>

#include <time.h>

#include <regex>

namespace {

namespace fs = std::filesystem;
using engine::Device;
using engine::LocalClock;
using engine::LocalDateTime;

TEST(Device, LanguageComesFromTheLocaleUnlessOverridden)
{
    ScopedEnv all("LC_ALL", "tr_TR.UTF-8");
    EXPECT_EQ(Device::SystemLanguage(), "Turkish");
    Device::SetLanguageOverride("Russian");
    EXPECT_EQ(Device::SystemLanguage(), "Russian");
    Device::SetLanguageOverride(std::nullopt);
    EXPECT_EQ(Device::SystemLanguage(), "Turkish");
}

TEST(Device, DeviceIdIsStableAndNeverTheMachineId)
{
    TempDir dir;
    Device::SetDataDirectory(dir.path());
    const std::string id = Device::DeviceId();
    EXPECT_TRUE(std::regex_match(id, std::regex("[0-9a-f]{64}"))) << id;
    EXPECT_EQ(Device::DeviceId(), id);
    for (const char* file : {"/etc/machine-id", "/var/lib/dbus/machine-id", "device-id"}) {
        const fs::path path = fs::path(file).is_absolute() ? fs::path(file) : dir / file;
        // Only the first 32 characters are compared, which leaves out the line end. A file that
        // gives no text is skipped, since an empty string is found in every id and would fail the
        // check.
        const std::string raw = ReadFile(path).substr(0, 32);
        if (!raw.empty()) {
            EXPECT_EQ(id.find(raw), std::string::npos) << path;
        }
    }
    Device::SetDataDirectory(dir / "other");
    // Only the form is checked after the move: on a machine with a machine id the result need not
    // depend on the data directory.
    EXPECT_TRUE(std::regex_match(Device::DeviceId(), std::regex("[0-9a-f]{64}")));
}

class LocalClockTest : public ::testing::Test {
protected:
    // The override in the test refers to a local variable, so leaving it set would let a later
    // reading use a dead object.
    void TearDown() override { LocalClock::SetOverride(nullptr); }
};

TEST_F(LocalClockTest, AnOverrideIsAskedAtEveryReadingUntilCleared)
{
    LocalDateTime now = *LocalDateTime::Parse("2026-12-31 23:59:59");
    // Captures now by reference, so the change below reaches the clock without a new override.
    LocalClock::SetOverride([&] { return now; });
    EXPECT_EQ(Device::Now().ToString(), "2026-12-31 23:59:59");
    now = now + std::chrono::seconds(2);
    EXPECT_EQ(Device::Now().ToString(), "2027-01-01 00:00:01");

    LocalClock::SetOverride(nullptr);
    EXPECT_GT(Device::Now().Year(), 2000) << "the system clock again";
}

TEST_F(LocalClockTest, SystemReadingIsInTheLocalTimeZone)
{
    // Fixed-offset zones need no time-zone database: "<+03>-3" is three hours east of UTC.
    const auto reading = [](const char* zone) {
        ScopedEnv tz("TZ", zone);
        // The C library need not look at TZ again by itself, so the new zone is applied before the
        // reading.
        tzset();
        return LocalClock::SystemNow();
    };
    // UTC is read first, so time passing between the two readings can only add to the difference,
    // never bring it below three hours.
    const LocalDateTime utc = reading("UTC0");
    const LocalDateTime east = reading("<+03>-3");
    // The lambda's TZ value is gone by now; this makes the C library drop the test zone as well.
    tzset();
    // The two readings are taken within a moment of each other; allow the second to tick over.
    const auto difference = east - utc;
    EXPECT_GE(difference, std::chrono::hours(3));
    EXPECT_LE(difference, std::chrono::hours(3) + std::chrono::seconds(1));
}

} // namespace

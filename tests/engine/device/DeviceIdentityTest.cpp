/*
 * Checks how a device id is derived: the first usable machine id among the candidate files is
 * hashed together with an application key, and a random id kept in a fallback file stands in when
 * there is none. Each test builds its own candidate files in a temporary directory, so the real
 * machine's id plays no part. The fallback path is passed every time, and whether a file appears
 * there shows which route was taken.
 */
#include "tests/support/TempDir.h"

#include "engine/core/Log.h"
#include "engine/device/DeviceIdentity.h"

#include <gtest/gtest.h>

#include <regex>

namespace {

namespace fs = std::filesystem;
using engine::DeviceIdentity;

constexpr const char* kMachineId = "0123456789abcdef0123456789abcdef";
// printf 'parkline-device-id-v1:0123456789abcdef0123456789abcdef' | sha256sum
constexpr const char* kExpectedId = "158deaeb6189ada374d9ff02f5e4ecfe870638d0e3a3476d9ba04225313a5e9f";

bool IsHexId(const std::string& id) { return std::regex_match(id, std::regex("[0-9a-f]{64}")); }

TEST(DeviceIdentity, IsTheAppKeyedHashOfTheMachineId)
{
    TempDir dir;
    WriteFile(dir / "machine-id", std::string(kMachineId) + "\n");
    DeviceIdentity identity({dir / "machine-id"}, dir / "fallback");
    // The file ends in a newline but the hashed text does not, so the id matches only if the line
    // end is removed first.
    EXPECT_EQ(identity.Id(), kExpectedId);
    EXPECT_FALSE(fs::exists(dir / "fallback")) << "a machine with an id needs no fallback";

    // The third argument changes the key that is hashed with the machine id, so two applications
    // on one machine get unrelated ids.
    DeviceIdentity otherApp({dir / "machine-id"}, dir / "fallback", "other-app");
    EXPECT_NE(otherApp.Id(), kExpectedId);
    EXPECT_TRUE(IsHexId(otherApp.Id()));
}

TEST(DeviceIdentity, SkipsFilesThatHoldNoMachineId)
{
    // Besides empty and "uninitialized" these are 31 digits, 33 digits, 32 characters with a 'g'
    // among them, and 32 zeros, which have the right form but identify no machine.
    const std::string invalid[] = {"", "uninitialized\n", "0123456789abcdef0123456789abcde\n",
                                   "0123456789abcdef0123456789abcdefa\n", "0123456789abcdef0123456789abcdeg\n",
                                   std::string(32, '0') + "\n"};
    for (const auto& content : invalid) {
        TempDir dir;
        WriteFile(dir / "first", content);
        WriteFile(dir / "second", std::string(kMachineId) + "\n");
        DeviceIdentity identity({dir / "missing", dir / "first", dir / "second"}, dir / "fallback");
        EXPECT_EQ(identity.Id(), kExpectedId) << "first file: " << content;
    }
    TempDir dir;
    // Upper-case digits and a CR LF ending are normalised before hashing, so the id equals that of
    // the lower-case file.
    WriteFile(dir / "upper", "0123456789ABCDEF0123456789ABCDEF\r\n");
    EXPECT_EQ(DeviceIdentity({dir / "upper"}, dir / "fallback").Id(), kExpectedId);
}

TEST(DeviceIdentity, WithoutAMachineIdARandomOneIsKeptForLaterRuns)
{
    TempDir dir;
    // Neither data nor parkline exists yet, so storing the id has to create the directories too.
    const fs::path fallback = dir / "data/parkline/device-id";
    engine::Log::Clear();
    const std::string first = DeviceIdentity({dir / "missing"}, fallback).Id();
    ASSERT_TRUE(fs::exists(fallback));
    const std::string raw = ReadFile(fallback);
    EXPECT_TRUE(std::regex_match(raw, std::regex("[0-9a-f]{32}\n"))) << raw;
    EXPECT_TRUE(IsHexId(first));
    // The kept value is hashed like a machine id, so the public id must not contain it.
    EXPECT_EQ(first.find(raw.substr(0, 32)), std::string::npos);
    EXPECT_FALSE(engine::Log::Contains(raw.substr(0, 32))) << "the raw id is never logged";

    // A second object stands for the next run: it gets the same id only by reading the file that
    // the first one wrote.
    EXPECT_EQ(DeviceIdentity({dir / "missing"}, fallback).Id(), first);
    // Another installation (another data directory) draws its own.
    EXPECT_NE(DeviceIdentity({dir / "missing"}, dir / "elsewhere/device-id").Id(), first);
}

TEST(DeviceIdentity, AnUnwritableFallbackIsReportedAndStillGivesAnId)
{
    TempDir dir;
    WriteFile(dir / "file", "x");
    engine::Log::Clear();
    // The parent of this path is a regular file, so the directory cannot be created and the write
    // fails whatever the user's permissions.
    const std::string id = DeviceIdentity({dir / "missing"}, dir / "file/device-id").Id();
    EXPECT_TRUE(IsHexId(id));
    EXPECT_TRUE(engine::Log::Contains("the device id will change at the next start"));
}

} // namespace

#include "AckLog.h"
#include "GameProcess.h"
#include "ReliabilityFigures.h"
#include "ReportingChild.h"
#include "tests/support/TempDir.h"

#include "engine/core/Log.h"
#include "engine/prefs/SqlitePreferenceStore.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <sqlite3.h>

#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>

#include <string>

namespace {

namespace fs = std::filesystem;
using engine::SqlitePreferenceStore;
using Status = SqlitePreferenceStore::OpenStatus;

bool Contains(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

// A store with a player's progress on it, made by the game's own store.
void MakeStore(const fs::path& path)
{
    auto store = SqlitePreferenceStore::Open(path).store;
    ASSERT_TRUE(store);
    ASSERT_TRUE(store->SetFloat("PlayerCoin", 1234.5f));
    ASSERT_TRUE(store->SetInt("LastLevel", 17));
}

nlohmann::json Dump(const fs::path& path)
{
    const GameResult dump = RunGame({"--prefs", path.string(), "--dump-prefs"});
    EXPECT_EQ(dump.exitCode, 0) << dump.err;
    return nlohmann::json::parse(dump.out, nullptr, false);
}

// The disk fills while the game saves: the write that does not fit is reported as failed, the
// store stays whole with everything saved before, and saves work again once there is room.
TEST(StorageFaults, AFullDiskFailsTheWriteThatDoesNotFitAndLosesNothing)
{
    TempDir dir;
    const fs::path path = dir / "prefs.sqlite";
    MakeStore(path);
    AckLog log;
    const ChildRun child = RunReportingChild([&] {
        // The file-size limit is the full disk: a write past it fails with EFBIG.
        signal(SIGXFSZ, SIG_IGN);
        const rlimit limit{256 * 1024, 256 * 1024};
        setrlimit(RLIMIT_FSIZE, &limit);
        engine::Log::SetEcho(false);
        auto store = SqlitePreferenceStore::Open(path).store;
        if (!store)
            return 3;
        for (int i = 0; i < 10000; ++i) {
            if (!store->SetString("Save" + std::to_string(i), std::string(3000, 'a' + i % 26)))
                return engine::Log::Contains("could not save \"Save" + std::to_string(i)) ? 0 : 5;
        }
        return 4;  // the limit never bit
    });
    log.Feed(child.report);
    log.EndRun();
    ASSERT_TRUE(WIFEXITED(child.status)) << child.status;
    ASSERT_EQ(WEXITSTATUS(child.status), 0) << "3: no store, 4: the disk never filled, 5: the failure was not logged";

    auto opened = SqlitePreferenceStore::Open(path);
    ASSERT_TRUE(opened.store) << opened.message;
    EXPECT_EQ(opened.status, Status::Opened) << opened.message;
    EXPECT_EQ(log.Check(*opened.store), "");
    EXPECT_EQ(opened.store->GetFloat("PlayerCoin"), 1234.5f);
    EXPECT_GT(log.acknowledged(), 10);
    EXPECT_TRUE(opened.store->SetInt("AfterTheDiskWasFreed", 1));
    ReliabilityFigures::Record("storage-fault-cases", 1);
}

// A store file that is not a store any more: the game says what it found and where it kept it,
// plays on a fresh store, and the damaged file is kept byte for byte.
struct Damage {
    const char* name;
    std::function<std::string(const std::string& healthy)> spoil;
};

void PrintTo(const Damage& d, std::ostream* out) { *out << d.name; }

class DamagedStoreFile : public ::testing::TestWithParam<Damage> {};

TEST_P(DamagedStoreFile, TheGameReportsItKeepsItAsideAndPlaysOn)
{
    TempDir dir;
    const fs::path path = dir / "prefs.sqlite";
    MakeStore(path);
    const std::string damaged = GetParam().spoil(ReadFile(path));
    WriteFile(path, damaged);

    const GameResult run = RunGame({"--headless", "--prefs", path.string(), "--frames", "30"});
    EXPECT_EQ(run.exitCode, 0) << run.err;
    EXPECT_TRUE(Contains(run.err, "was unreadable")) << run.err;
    EXPECT_TRUE(Contains(run.err, "a fresh store was started")) << run.err;
    int copies = 0;
    for (const auto& entry : fs::directory_iterator(dir.path())) {
        if (entry.path().filename().string().find(".corrupt-") == std::string::npos ||
            entry.path().string().ends_with("-wal") || entry.path().string().ends_with("-shm"))
            continue;
        ++copies;
        EXPECT_TRUE(Contains(run.err, entry.path().string())) << "the message does not say where the copy is";
        EXPECT_TRUE(ReadFile(entry.path()) == damaged) << "the kept copy is not what the player had";
    }
    EXPECT_EQ(copies, 1);
    // The game went on: the fresh store holds its first start.
    EXPECT_EQ(Dump(path).value("FirstOpen", 0), 1);
    ReliabilityFigures::Record("storage-fault-cases", 1);
}

INSTANTIATE_TEST_SUITE_P(
    Files, DamagedStoreFile,
    ::testing::Values(Damage{"Truncated", [](const std::string& s) { return s.substr(0, s.size() / 3); }},
                      Damage{"Garbage", [](const std::string& s) { return std::string(s.size(), '\x5a'); }},
                      Damage{"HeaderZeroed",
                             [](const std::string& s) { return std::string(100, '\0') + s.substr(100); }}),
    [](const auto& info) { return std::string(info.param.name); });

// Another program holds the store's write lock for the whole run: every save fails within the
// busy timeout and says why, the game still plays, and what was stored is there afterwards.
TEST(StorageFaults, AStoreLockedByAnotherProgramIsReportedAndLeftAsItWas)
{
    TempDir dir;
    const fs::path path = dir / "prefs.sqlite";
    MakeStore(path);
    sqlite3* holder = nullptr;
    ASSERT_EQ(sqlite3_open(path.c_str(), &holder), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(holder, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);

    const GameResult run = RunGame({"--headless", "--prefs", path.string(), "--frames", "20"});
    sqlite3_exec(holder, "ROLLBACK", nullptr, nullptr, nullptr);
    sqlite3_close(holder);

    EXPECT_EQ(run.exitCode, 0) << run.err;
    EXPECT_TRUE(Contains(run.err, "another program holds the store's lock")) << run.err;
    const nlohmann::json stored = Dump(path);
    EXPECT_EQ(stored.value("LastLevel", 0), 17);
    EXPECT_FALSE(stored.contains("FirstOpen")) << "a save reported failed is in the store";
    ReliabilityFigures::Record("storage-fault-cases", 1);
}

// Nothing can be opened where the store should be: the game says so and plays without saving.
TEST(StorageFaults, AnUnusableStorePlaceStillPlaysWithoutSaving)
{
    TempDir dir;
    const fs::path path = dir / "prefs.sqlite";
    fs::create_directories(path / "inside");

    const GameResult run = RunGame({"--headless", "--prefs", path.string(), "--frames", "20"});
    EXPECT_EQ(run.exitCode, 0) << run.err;
    EXPECT_TRUE(Contains(run.err, "cannot use " + path.string())) << run.err;
    EXPECT_TRUE(Contains(run.err, "playing without saving")) << run.err;
    EXPECT_TRUE(fs::is_directory(path / "inside"));

    const GameResult dump = RunGame({"--prefs", path.string(), "--dump-prefs"});
    EXPECT_EQ(dump.exitCode, 1) << "a dump of a store that is not there is no success";
    ReliabilityFigures::Record("storage-fault-cases", 1);
}

// Wrong arguments and names: a clear message, the documented exit status, the store untouched.
TEST(BadInput, WrongArgumentsAndNamesExitWithTheirStatusAndWriteNothing)
{
    TempDir dir;
    const fs::path path = dir / "prefs.sqlite";
    MakeStore(path);
    WriteFile(dir / "bad.txt", "wait 1\nwait forever\n");
    struct Case {
        std::vector<std::string> args;
        int status;
        const char* says;
    };
    const Case cases[] = {
        {{"--frames"}, 2, "--frames needs"},
        {{"--quality", "7"}, 2, "--quality needs 0, 1 or 2"},
        {{"--seed", "-1"}, 2, "--seed needs"},
        {{"--size", "0x0"}, 2, "--size needs"},
        {{"--fly"}, 2, "unknown argument: --fly"},
        {{"--headless", "--scene", "Level999"}, 2, "no scene named \"Level999\""},
        {{"--headless", "--script", (dir / "missing.txt").string()}, 2, "cannot read the script"},
        {{"--headless", "--script", (dir / "bad.txt").string()}, 2, "line 2: wait needs a number"},
    };
    const nlohmann::json before = Dump(path);
    for (const Case& c : cases) {
        std::vector<std::string> args = {"--prefs", path.string()};
        args.insert(args.end(), c.args.begin(), c.args.end());
        const GameResult run = RunGame(args);
        EXPECT_EQ(run.exitCode, c.status) << c.says << ": " << run.err;
        EXPECT_TRUE(Contains(run.err, c.says)) << run.err;
    }
    EXPECT_EQ(Dump(path), before);
}

// Stored indices beyond what the catalogues hold (a store from another version, or edited by
// hand): the game logs and plays on, in the menu and in a level.
TEST(BadInput, StoredIndicesBeyondTheCataloguesDoNotStopTheGame)
{
    TempDir dir;
    struct Case {
        const char* scene;
        const char* prefs;
    };
    const Case cases[] = {
        {"MainMenu", "SelectedCar int 99\nSelectedCarIndex int 500\nLastLevel int 999\nLastSeason int 42\n"
                     "ShowingCarClass int 9\nCameraIndex int 99\nControllerIndex int -5\n"},
        {"MainMenu", "SelectedCar int -1\nSelectedCarIndex int -7\nLastLevel int -3\nLastSeason int -1\n"},
        {"Level1", "SelectedCar int 99\nCameraIndex int 99\nControllerIndex int 7\n"},
        {"Level1", "SelectedCar int -1\nCameraIndex int -2\nControllerIndex int -5\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.scene) + " with\n" + c.prefs);
        std::string script = "set pref FirstOpen int 1\nset pref Consent int 1\nset pref IsInGameTutorial int 1\n";
        for (std::string line, rest = c.prefs; !rest.empty(); rest.erase(0, line.size() + 1)) {
            line = rest.substr(0, rest.find('\n'));
            script += "set pref " + line + "\n";
        }
        WriteFile(dir / "play.txt", script + "wait 2\n");
        const fs::path path = dir / (std::string(c.scene) + ".sqlite");
        const GameResult run =
            RunGame({"--headless", "--prefs", path.string(), "--scene", c.scene, "--script", (dir / "play.txt").string()});
        EXPECT_EQ(run.exitCode, 0) << run.err.substr(run.err.size() > 2000 ? run.err.size() - 2000 : 0);
    }
}

}  // namespace

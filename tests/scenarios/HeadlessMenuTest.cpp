/*
 * Runs the real program as a child process and checks its exit code, its output and the
 * preferences it leaves on disk. Each test owns a temporary directory whose store outlives the
 * single runs, so one run can prepare what the next one finds. Dump starts one more process to
 * read that store back as JSON. The second fixture adds script files to the same setup, to tell a
 * script that fails while playing (exit 1) from one refused up front (exit 2).
 */
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "ProcessRunner.h"
#include "engine/prefs/SqlitePreferenceStore.h"

namespace fs = std::filesystem;

namespace {

class HeadlessMenu : public ::testing::Test {
protected:
    void SetUp() override {
        // Process id and test name keep tests running in parallel out of each other's directory.
        // Clearing it first removes what an interrupted run with the same id may have left.
        dir = fs::temp_directory_path() /
              ("parkline-scenario-" + std::to_string(::getpid()) + "-" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir);
        fs::create_directories(dir);
        store = (dir / "prefs.sqlite").string();
    }
    void TearDown() override { fs::remove_all(dir); }

    // Sees only what earlier runs really stored, since it reads from a new process. If the output
    // is not JSON, parse throws and the test fails there.
    nlohmann::json Dump() {
        auto r = RunParkline({"--prefs", store, "--dump-prefs"});
        EXPECT_EQ(r.exitCode, 0) << r.err;
        return nlohmann::json::parse(r.out);
    }

    // Read from the shipped catalogue, so the expected "Car" + name key follows when the first car
    // changes.
    static std::string FirstCatalogueCar() {
        std::ifstream in(std::string(PARKLINE_SOURCE_DIR) + "/content/DataJsons/CARDATA.json");
        return nlohmann::json::parse(in)["cars"][0]["carName"].get<std::string>();
    }

    fs::path dir;
    std::string store;
};

TEST_F(HeadlessMenu, FirstStartWritesTheDefaultsToARealStore) {
    auto run = RunParkline({"--headless", "--prefs", store, "--scene", "MainMenu", "--frames", "5"});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    EXPECT_NE(run.out.find("5 frames of MainMenu"), std::string::npos) << run.out;

    auto prefs = Dump();
    const std::string car = FirstCatalogueCar();
    EXPECT_EQ(prefs["PlayerCoin"], 5000.0);
    // The comparison above would also accept the integer 5000, so the stored type is checked
    // separately.
    EXPECT_TRUE(prefs["PlayerCoin"].is_number_float());
    EXPECT_EQ(prefs["FirstOpen"], 1);
    EXPECT_EQ(prefs["CameraIndex"], 1);
    EXPECT_EQ(prefs["Music"], 1);
    EXPECT_EQ(prefs["Effects"], 1);
    EXPECT_EQ(prefs["LastLevel"], 1);
    EXPECT_EQ(prefs["LastLevelHell"], 1);
    EXPECT_EQ(prefs["Car" + car], 1);
    EXPECT_EQ(prefs["CarClassE"], 1);
    EXPECT_GT(prefs["CurrentGasoline0"].get<double>(), 0.0);
    EXPECT_EQ(prefs["Language"], "Eng");
}

TEST_F(HeadlessMenu, ALaterStartKeepsWhatThePlayerHas) {
    // The first run fills the store with defaults; the values set next differ from them (5000 and
    // 1), so a rewrite by the later start would show.
    ASSERT_EQ(RunParkline({"--headless", "--prefs", store, "--frames", "3"}).exitCode, 0);
    {
        // The block closes the store before the next process opens it. 1234.5 is exact as a float,
        // so it can be compared for equality after the round trip.
        auto opened = engine::SqlitePreferenceStore::Open(store);
        ASSERT_TRUE(opened.store);
        ASSERT_TRUE(opened.store->SetFloat("PlayerCoin", 1234.5f));
        ASSERT_TRUE(opened.store->SetInt("LastLevel", 7));
    }
    ASSERT_EQ(RunParkline({"--headless", "--prefs", store, "--frames", "3"}).exitCode, 0);
    auto prefs = Dump();
    EXPECT_EQ(prefs["PlayerCoin"], 1234.5);
    EXPECT_EQ(prefs["LastLevel"], 7);
}

TEST_F(HeadlessMenu, TheLanguageCanBeChosenOnTheCommandLine) {
    // All four runs share one store, so each code has to replace the previous one. Ending on "Eng"
    // shows that the default can be chosen again after another language.
    for (const char* code : {"Tr", "Ru", "Pt", "Eng"}) {
        ASSERT_EQ(RunParkline({"--headless", "--prefs", store, "--frames", "2", "--lang", code}).exitCode, 0);
        EXPECT_EQ(Dump()["Language"], code);
    }
}

TEST_F(HeadlessMenu, ACorruptStoreIsMovedAsideAndTheGameGoesOn) {
    const std::string garbage = "this is not a database, it is the player's only save";
    { std::ofstream(store, std::ios::binary) << garbage; }
    auto run = RunParkline({"--headless", "--prefs", store, "--frames", "2"});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    EXPECT_FALSE(run.err.empty());

    int moved = 0;
    for (const auto& entry : fs::directory_iterator(dir)) {
        const std::string name = entry.path().filename().string();
        // SQLite's side files may be moved along with the store; only the main file counts, and it
        // must hold the original bytes.
        if (name.rfind("prefs.sqlite.corrupt-", 0) != 0 || name.find("-wal") != std::string::npos ||
            name.find("-shm") != std::string::npos)
            continue;
        ++moved;
        std::ifstream in(entry.path(), std::ios::binary);
        std::string kept((std::istreambuf_iterator<char>(in)), {});
        EXPECT_EQ(kept, garbage);
    }
    EXPECT_EQ(moved, 1);
    // A new store with the defaults has taken the place of the moved one.
    EXPECT_EQ(Dump()["FirstOpen"], 1);
}

TEST_F(HeadlessMenu, BadRequestsPrintTheUsageAndExitWithTwo) {
    // In order: a value that is not a number, an unknown option, an unsupported language, and an
    // option without its value.
    const std::vector<std::vector<std::string>> cases = {
        {"--frames", "many"}, {"--bogus"}, {"--lang", "Klingon"}, {"--prefs"},
    };
    for (const auto& args : cases) {
        auto r = RunParkline(args);
        EXPECT_EQ(r.exitCode, 2) << args[0];
        EXPECT_NE(r.err.find("usage: parkline"), std::string::npos) << args[0];
    }
    auto unknown = RunParkline({"--headless", "--prefs", store, "--scene", "NoSuchScene"});
    EXPECT_EQ(unknown.exitCode, 2);
    EXPECT_NE(unknown.err.find("NoSuchScene"), std::string::npos);
}

TEST_F(HeadlessMenu, HelpListsTheOptions) {
    auto r = RunParkline({"--help"});
    EXPECT_EQ(r.exitCode, 0);
    for (const char* option : {"--headless", "--prefs", "--scene", "--frames", "--seed", "--lang", "--dump-prefs"})
        EXPECT_NE(r.out.find(option), std::string::npos) << option;
}

}  // namespace

namespace {

class ScriptedMenu : public HeadlessMenu {
protected:
    // The temporary stream is closed at the end of its statement, so the text is on disk before
    // the program reads it. A second call overwrites the first script.
    std::string WriteScript(const std::string& text) {
        const std::string path = (dir / "play.txt").string();
        std::ofstream(path) << text;
        return path;
    }
};

// The user name contains a space, so a string value must run to the end of its line. It is checked
// inside the run and again from the store afterwards.
TEST_F(ScriptedMenu, AScriptPreparesTheStoreAndChecksTheMenu) {
    auto script = WriteScript(
        "expect scene MainMenu\n"
        "expect pref PlayerCoin 5000\n"
        "set pref UserName string Ali Veli\n"
        "key tap Space\n"
        "wait 0.5\n"
        "expect pref UserName Ali Veli\n");
    auto r = RunParkline({"--headless", "--prefs", store, "--script", script});
    EXPECT_EQ(r.exitCode, 0) << r.err;
    EXPECT_EQ(Dump()["UserName"], "Ali Veli");
}

TEST_F(ScriptedMenu, AFailedExpectationSaysWhatItFoundAndExitsWithOne) {
    auto script = WriteScript("wait 0.1\nexpect pref PlayerCoin 4000\nset pref Never int 1\n");
    auto r = RunParkline({"--headless", "--prefs", store, "--script", script});
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_NE(r.err.find("line 2"), std::string::npos) << r.err;
    EXPECT_NE(r.err.find("expected PlayerCoin = 4000, found 5000"), std::string::npos) << r.err;
    EXPECT_FALSE(Dump().contains("Never"));
}

TEST_F(ScriptedMenu, ABrokenScriptIsRefusedBeforeTheGameStarts) {
    auto script = WriteScript("wait 1\nfly away\n");
    auto r = RunParkline({"--headless", "--prefs", store, "--script", script});
    EXPECT_EQ(r.exitCode, 2);
    EXPECT_NE(r.err.find("line 2: unknown command \"fly\""), std::string::npos) << r.err;
    EXPECT_FALSE(Dump().contains("FirstOpen"));
}

}  // namespace

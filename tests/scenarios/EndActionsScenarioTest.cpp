#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <string>

#include "ProcessRunner.h"

namespace fs = std::filesystem;

namespace {

// Wins Level1 in the real program, then leaves it through a finish-screen button and the
// loading scene.
class EndActionsScenario : public ::testing::Test {
protected:
    void SetUp() override {
        dir = fs::temp_directory_path() /
              ("parkline-endactions-" + std::to_string(::getpid()) + "-" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir);
        fs::create_directories(dir);
    }
    void TearDown() override { fs::remove_all(dir); }

    ProcessResult Play(const std::string& script) {
        const fs::path file = dir / "level.txt";
        std::ofstream(file) << script;
        return RunParkline({"--headless", "--prefs", (dir / "prefs.sqlite").string(), "--scene", "Level1",
                            "--script", file.string()});
    }

    // The count-down, D, 3 s of gas, brake to a stop in the spot, P held past the hold.
    static std::string WinLevelOne() {
        return "expect scene Level1\n"
               "wait 3.5\n"
               "slider gearSlider 0\n"
               "press gas\nwait 3\nrelease gas\n"
               "press fren\nwait 2\nrelease fren\n"
               "slider gearSlider 3\n"
               "wait 1.5\n"
               "expect active finishScreen true\n";
    }

    fs::path dir;
};

TEST_F(EndActionsScenario, NextOpensLevelTwoThroughTheLoadingScene) {
    auto run = Play(WinLevelOne() +
                    "click nextButton\n"
                    "wait 0.5\n"
                    "expect scene Loading\n"
                    "expect pref SelectedLevel 2\n"
                    "wait 2.5\n"
                    "expect scene Level2\n"
                    "expect text levelText 2\n");
    EXPECT_EQ(run.exitCode, 0) << run.out << run.err;
}

TEST_F(EndActionsScenario, RetryPlaysTheSameLevelAgain) {
    auto run = Play(WinLevelOne() +
                    "click retryButton\n"
                    "wait 3\n"
                    "expect scene Level1\n"
                    "expect pref SelectedLevel 1\n"
                    "expect active finishScreen false\n");
    EXPECT_EQ(run.exitCode, 0) << run.out << run.err;
}

TEST_F(EndActionsScenario, BackGoesToTheMenuAndPointsTheSeasonPageAtTheLevel) {
    auto run = Play("set pref LastSeason int 3\n" + WinLevelOne() +
                    "click backButton\n"
                    "wait 3\n"
                    "expect scene MainMenu\n"
                    "expect pref LastSeason 0\n"
                    "expect pref SelectedLevel 1\n");
    EXPECT_EQ(run.exitCode, 0) << run.out << run.err;
}

}  // namespace

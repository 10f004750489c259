#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <string>

#include "ScenarioTest.h"

namespace fs = std::filesystem;

namespace {

// Wins Level1 in the real program, then leaves it through a finish-screen button and the
// loading scene.
class EndActionsScenario : public ScenarioTest {
protected:
    ProcessResult Play(const std::string& script, const std::string& scene = "Level1") {
        return PlayScript(kLessonDone + script, {"--scene", scene});
    }

    // The proof drive of season level n, which ends on its finish screen.
    static std::string Win(int n) {
        return ReadFile(fs::path(PARKLINE_SOURCE_DIR) / "tests/scenarios/drives" / ("Level" + std::to_string(n) + ".txt")) +
               "\nexpect active finishScreen true\n";
    }

    static std::string WinLevelOne() { return kWinLevelOne; }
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

// The last level of a season leads on through the loading scene; the tenth leads back to the
// menu, which then opens on its main panel with "LastSeason" already on the next season.
TEST_F(EndActionsScenario, NextAfterLevelNineOpensLevelTen) {
    auto run = Play(Win(9) +
                    "click nextButton\n"
                    "wait 0.5\n"
                    "expect scene Loading\n"
                    "expect pref SelectedLevel 10\n"
                    "wait 2.5\n"
                    "expect scene Level10\n"
                    "expect text levelText 10\n",
                    "Level9");
    EXPECT_EQ(run.exitCode, 0) << run.out << run.err;
}

TEST_F(EndActionsScenario, NextAfterLevelTenGoesToTheMenu) {
    auto run = Play(Win(10) +
                    "expect pref LastSeason 1\n"
                    "expect pref CarClassD 1\n"
                    // After a season end the buttons first lead to the panel of the unlocked class,
                    // whose own button then takes the chosen way out.
                    "wait 1\n"
                    "click nextButton\n"
                    "expect active seasonFinishPanel true\n"
                    "wait 2.6\n"
                    "expect pref OpenGarage 1\n"
                    "expect pref ShowingCarClass 3\n"
                    "click seasonFinishButton\n"
                    "wait 3\n"
                    "expect scene MainMenu\n"
                    "expect pref SelectedLevel 10\n"
                    "expect pref LastSeason 1\n",
                    "Level10");
    EXPECT_EQ(run.exitCode, 0) << run.out << run.err;
}

TEST_F(EndActionsScenario, BackFromLevelFivePointsTheSeasonPageAtTheFirstSeason) {
    auto run = Play("set pref LastSeason int 2\n" + Win(5) +
                    "click backButton\n"
                    "wait 3\n"
                    "expect scene MainMenu\n"
                    "expect pref LastSeason 0\n",
                    "Level5");
    EXPECT_EQ(run.exitCode, 0) << run.out << run.err;
}

}  // namespace

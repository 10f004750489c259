#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <string>
#include <vector>

#include "ScenarioTest.h"

namespace fs = std::filesystem;


// The level checker in the real program: the autopilot drives each level headless.
TEST(AutopilotScenario, CheckingTwoLevelsSolvesBothAndSaysSo) {
    auto run = RunParkline({"--check-levels", "Level1", "Level2"});
    EXPECT_EQ(run.exitCode, 0) << run.out << run.err;
    // Each in both cars of the first season's class.
    for (const char* drive : {"Level1 in Pipit: solved", "Level1 in Dormo: solved", "Level2 in Pipit: solved",
                              "Level2 in Dormo: solved"})
        EXPECT_NE(run.out.find(drive), std::string::npos) << drive << "\n" << run.out;
    EXPECT_NE(run.out.find("checked 2 levels in 4 drives: 4 solved, 0 not solved"), std::string::npos) << run.out;
    EXPECT_NE(run.out.find("0 crashes"), std::string::npos) << run.out;
    EXPECT_NE(run.out.find("planned in"), std::string::npos) << run.out;
}

// A name that is no level stops the check before any level is driven.
TEST(AutopilotScenario, ANameThatIsNoLevelIsRefusedBeforeAnythingRuns) {
    for (const char* name : {"Level99", "MainMenu", "level1"}) {
        auto run = RunParkline({"--check-levels", "Level1", name});
        EXPECT_EQ(run.exitCode, 2) << name << run.out << run.err;
        EXPECT_NE(run.err.find(name), std::string::npos) << run.err;
        EXPECT_EQ(run.out.find("solved"), std::string::npos) << run.out;
    }
}

// A script hands the wheel over and takes it back; the level is won as a player would win it.
class AutopilotScript : public ScenarioTest {};

TEST_F(AutopilotScript, AScriptCanLetTheAutopilotParkTheCar) {
    auto run = PlayScript(std::string(kLessonDone) + "autopilot on\n"
                          "wait 20\n"
                          "autopilot off\n"
                          "expect active finishScreen true\n"
                          "expect active continuePanel false\n"
                          "expect pref FinishedLevel4 1\n",
                          {"--scene", "Level4", "--lang", "Eng"});
    EXPECT_EQ(run.exitCode, 0) << run.out << run.err;
    EXPECT_NE(run.out.find("ParkSpot1 planned in"), std::string::npos) << run.out;
}

// On a new player's store the first level carries its lesson: the autopilot ends it on the
// lesson's own lever, as the player would, and the level is won.
TEST_F(AutopilotScript, TheAutopilotFinishesTheFirstLevelsLesson) {
    auto run = PlayScript("autopilot on\n"
                          "wait 25\n"
                          "autopilot off\n"
                          "expect active finishScreen true\n"
                          "expect pref IsInGameTutorial 1\n"
                          "expect pref FinishedLevel1 1\n",
                          {"--scene", "Level1", "--lang", "Eng"});
    EXPECT_EQ(run.exitCode, 0) << run.out << run.err;
}

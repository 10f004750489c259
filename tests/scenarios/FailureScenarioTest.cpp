#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <sstream>
#include <string>
#include <vector>

#include "ScenarioTest.h"

#include <nlohmann/json.hpp>

namespace fs = std::filesystem;

namespace {

// Crashes in Level1 in the real program: full throttle past the spot into the wall behind it.
class FailureScenario : public ScenarioTest {
protected:
    ProcessResult Play(const std::string& script) { return PlayScript(kLessonDone + script, {"--scene", "Level1"}); }

    // The wall stands 26 m ahead; seven seconds of gas reach it well before they end.
    std::string HitTheWall() const {
        return "expect scene Level1\n"
               "wait 3.5\n"
               "slider gearSlider 0\n"
               "trace " + (dir / "trace.csv").string() + "\n"
               "press gas\nwait 7\nrelease gas\n"
               "expect active continuePanel true\n"
               "expect active finishScreen false\n";
    }

    // (t, timer, speed) of every traced physics step.
    struct Step {
        double t, timer, speed;
    };
    std::vector<Step> Trace() const {
        std::ifstream in(dir / "trace.csv");
        std::string line;
        std::getline(in, line);  // header: t,x,y,z,yaw,pitch,roll,speed,vites,gasinput,torque,handBrake,angle,lever,timer,scene
        std::vector<Step> steps;
        while (std::getline(in, line)) {
            std::vector<std::string> cells;
            std::stringstream row(line);
            for (std::string cell; std::getline(row, cell, ',');) cells.push_back(cell);
            if (cells.size() < 15) continue;
            steps.push_back({std::stod(cells[0]), std::stod(cells[14]), std::stod(cells[7])});
        }
        return steps;
    }
};

TEST_F(FailureScenario, AHitFreezesTheCarAndTheClockAndOffersTheContinue) {
    auto run = Play(HitTheWall() +
                    "wait 2\n"
                    "expect active continuePanel true\n"
                    "expect active ShowRewardedForContinue true\n"
                    "expect active finishScreen false\n");
    ASSERT_EQ(run.exitCode, 0) << run.out << run.err;

    const auto steps = Trace();
    ASSERT_GT(steps.size(), 400u);
    const Step& last = steps.back();
    EXPECT_GT(last.timer, 3.0) << "the clock ran while driving";
    // The two seconds after the hit: standing, the clock where the hit left it.
    for (const Step& s : steps) {
        if (s.t < last.t - 2.0) continue;
        EXPECT_EQ(s.timer, last.timer) << "at t=" << s.t;
        EXPECT_LT(s.speed, 0.01) << "at t=" << s.t;
    }
}

// Without a video service the continue cannot be watched; declining it fails the level as a
// second hit does. The second hit itself is covered by the level controller's unit tests.
TEST_F(FailureScenario, DecliningTheContinueFailsTheLevelWithFiftyCoins) {
    auto run = Play(HitTheWall() +
                    "click OpenFailScreen\n"
                    "expect active continuePanel false\n"
                    "expect active failGroup true\n"
                    "expect active successGroup false\n"
                    "expect active nextButton false\n"
                    "expect text coinText 50\n"
                    "expect pref PlayerCoin 50\n"
                    "click retryButton\n"
                    "wait 3\n"
                    "expect scene Level1\n"
                    "expect active continuePanel false\n");
    ASSERT_EQ(run.exitCode, 0) << run.out << run.err;

    // A lost level writes no progress, only its first-play marker.
    auto dump = RunParkline({"--prefs", store(), "--dump-prefs"});
    ASSERT_EQ(dump.exitCode, 0) << dump.err;
    const auto prefs = nlohmann::json::parse(dump.out);
    EXPECT_FALSE(prefs.contains("FinishedLevel1")) << prefs.dump();
    EXPECT_FALSE(prefs.contains("LevelScore1"));
    EXPECT_FALSE(prefs.contains("LastLevel"));
    EXPECT_TRUE(prefs.contains("Season1 first play"));
}

}  // namespace

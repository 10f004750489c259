#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <string>
#include <vector>

#include "ScenarioTest.h"

namespace fs = std::filesystem;

namespace {

// Plays Level1 in the real program with a real store file, only through the level's controls.
class LevelPlayScenario : public ScenarioTest {
protected:
    ProcessResult Play(const std::string& script, const std::string& scene = "Level1", bool dev = false) {
        std::vector<std::string> args = {"--scene", scene, "--lang", "Eng"};
        if (dev) args.push_back("--dev");
        return PlayScript(kLessonDone + script, args);
    }

    // The count-down, then the drive into Level1's spot.
    static std::string DriveIntoTheSpot() {
        return "expect scene Level1\n"
               "expect text countDownText READY\n"
               "wait 3.5\n"
               "expect active countDownObject false\n" +
               DriveOn();
    }
    // From standing: D, 3 s of gas, brake to a stop 12 m on, then P held past the hold.
    static std::string DriveOn() {
        return "slider gearSlider 0\n"
               "press gas\nwait 3\nrelease gas\n"
               "press fren\nwait 2\nrelease fren\n"
               "expect active finishScreen false\n"
               "slider gearSlider 3\n"
               "wait 1.5\n";
    }
};

TEST_F(LevelPlayScenario, AFirstWinOfLevelOneWritesStarsCoinsAndProgress) {
    // As the menu's first start leaves the store: level 1 is the frontier.
    auto run = Play("set pref LastLevel int 1\n" + DriveIntoTheSpot() +
                    "expect active finishScreen true\n"
                    "expect pref LevelScore1 3\n"
                    "expect pref FinishedLevel1 1\n"
                    "expect pref IsFirstPlay1 1\n"
                    "expect pref TotalStarCount 3\n"
                    "expect pref LastLevel 2\n"
                    "expect pref carLicense 1\n"
                    "expect pref PlayerCoin 700\n"
                    "expect text coinText 700\n");
    EXPECT_EQ(run.exitCode, 0) << run.out << run.err;
}

// The level reads its first-play flag when it starts, so the repeat is a second run on the same store.
TEST_F(LevelPlayScenario, ARepeatWinPaysTheSecondWinCoinsAndKeepsTheBestScore) {
    auto first = Play("set pref LastLevel int 1\n" + DriveIntoTheSpot());
    ASSERT_EQ(first.exitCode, 0) << first.out << first.err;
    auto again = Play(DriveIntoTheSpot() +
                      "expect pref LevelScore1 3\n"
                      "expect pref TotalStarCount 3\n"
                      "expect pref LastLevel 2\n"
                      "expect pref PlayerCoin 990\n"
                      "expect text coinText 290\n");
    EXPECT_EQ(again.exitCode, 0) << again.out << again.err;
}

// Two spots in a row: the first park opens the second and pays nothing; the second ends the level.
TEST_F(LevelPlayScenario, LevelThreeIsWonInTheSecondSpot) {
    auto run = Play("set pref LastLevel int 3\n"
                    "wait 3.5\n" +
                        DriveOn() +
                        "expect active finishScreen false\n"
                        "expect active goToNextSpot true\n"
                        "expect active ParkSpot2 true\n" +
                        DriveOn() +
                        "expect active finishScreen true\n"
                        "expect pref FinishedLevel3 1\n"
                        "expect pref LastLevel 4\n",
                    "Level3");
    EXPECT_EQ(run.exitCode, 0) << run.out << run.err;
}

// The desktop keys press the same pedals and lever: F for drive, Up gas, Down brake, P park.
TEST_F(LevelPlayScenario, TheKeysParkTheCarThroughTheSameControls) {
    auto run = Play("set pref LastLevel int 1\n"
                    "wait 3.5\n"
                    "key tap F\n"
                    "key down Up\nwait 3\nkey up Up\n"
                    "key down Down\nwait 2\nkey up Down\n"
                    "key tap P\n"
                    "wait 1.5\n"
                    "expect active finishScreen true\n"
                    "expect pref LastLevel 2\n");
    EXPECT_EQ(run.exitCode, 0) << run.out << run.err;
}

// Key 1 parks in the current spot at once, but only for a developer run.
TEST_F(LevelPlayScenario, TheParkShortcutWorksOnlyWithDev) {
    for (bool dev : {false, true}) {
        SCOPED_TRACE(dev ? "--dev" : "player");
        auto run = Play("wait 3.5\nkey tap 1\nwait 0.2\nexpect active finishScreen " +
                            std::string(dev ? "true" : "false") + "\n",
                        "Level1", dev);
        EXPECT_EQ(run.exitCode, 0) << run.out << run.err;
    }
}

}  // namespace

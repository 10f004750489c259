#include <gtest/gtest.h>
#include <string>

#include "ScenarioTest.h"

namespace {

class HellScenario : public ScenarioTest {
protected:
    // A player past the menu tour and the licence card, who has just finished season level 20.
    static constexpr const char* kSeasonTwoDone = "set pref MainTut int 1\nset pref HellOpen int 1\n";
};

TEST_F(HellScenario, HellOpensAtTheNextMenuStartWithItsAnimationOnceThenShowsTheCount) {
    auto first = PlayScript(std::string(kSeasonTwoDone) +
                            "click AcceptEULA\nwait 1.2\nclick playButton\nwait 0.3\n"
                            "expect pref HMUnlockAnim 1\n"
                            "expect pref IsHellTut 1\n"
                            // The lock breaks this time; the count waits for the next start.
                            "expect active hellLock/padlock true\n"
                            "expect active totalLvlText false\n"
                            "quit\n");
    ASSERT_EQ(first.exitCode, 0) << first.out << first.err;

    auto second = PlayScript("set pref IsHellTut int 0\n"
                             "set pref HellModeLevel1 int 1\nset pref HellModeLevel2 int 1\nset pref HellModeLevel3 int 1\n"
                             "wait 1.2\nclick playButton\nwait 0.3\n"
                             "expect active hellLock/padlock false\n"
                             "expect active totalLvlText true\n"
                             "expect text totalLvlText 3/50\n"
                             "expect text progressHellText %6\n"
                             // No second animation, so no second lesson either.
                             "expect pref IsHellTut 0\n"
                             "click impossibleButton\nwait 0.5\n"
                             "expect active SeasonPanel true\n"
                             "expect active GameModesPanel false\n"
                             "expect active hellTitle true\n"
                             "quit\n");
    ASSERT_EQ(second.exitCode, 0) << second.out << second.err;
}

TEST_F(HellScenario, ALockedHellCardSaysWhatOpensItAndStaysOnTheModes) {
    auto run = PlayScript("set pref MainTut int 1\nclick AcceptEULA\nwait 1.2\nclick playButton\nwait 0.3\n"
                          "expect text hellModeLockedText Finish Season 2 to unlock\n"
                          "click impossibleButton\nwait 0.3\n"
                          "expect active GameModesPanel true\n"
                          "expect active SeasonPanel false\n"
                          "expect active hellLock/padlock true\n"
                          "quit\n");
    ASSERT_EQ(run.exitCode, 0) << run.out << run.err;
}

// Level1's hell budget is 10 s plus five; the clock runs out between the two waits and fails the
// level with the consolation coins.
TEST_F(HellScenario, AHellLevelFailsAtTimeOutAndPaysFifty) {
    auto run = PlayScript(std::string(kLessonDone) +
                              "expect scene Level1\nwait 3.5\n"
                              // The clock starts with the first gas press; a touch of gas, then the car rolls out.
                              "slider gearSlider 0\n"
                              "press gas\nwait 0.3\nrelease gas\n"
                              "wait 10\n"
                              "expect active failGroup false\n"
                              "wait 10\n"
                              "expect active failGroup true\n"
                              "expect active successGroup false\n"
                              "expect pref PlayerCoin 50\n",
                          {"--scene", "Level1", "--game-mode", "1"});
    ASSERT_EQ(run.exitCode, 0) << run.out << run.err;
}

}  // namespace

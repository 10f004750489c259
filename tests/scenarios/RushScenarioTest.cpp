/*
 * Plays bus rush runs and the menu's rush screen by script, each test on a preference store of its
 * own. The two record tests share one helper that drives the same three-park run, so they differ
 * only in the record stored beforehand and the record expected afterwards. The last test starts no
 * run of its own but seeds a returning player's preferences and clicks from the menu to the map.
 * Expectations sit inside the scripts, and the tests themselves look only at the exit code,
 * printing the program's output when it is not zero.
 */
#include <gtest/gtest.h>

#include <string>

#include "ScenarioTest.h"

namespace {

// A bus rush run in the real program: three parks through the developer key, then the clock runs
// out. The bus's multiplier is 3, so the run scores 3 + 6 + 9 = 18 and pays 3 × 3 × 50 = 450.
class RushScenario : public ScenarioTest {
protected:
    // Both arguments are pasted into the script as they are, so each command in them must end with
    // a newline or it would merge with the next one. `prepare` comes before the scene check, so
    // the old record is in place before the run is played. The finish screen is checked as absent
    // before the 90 s wait, which ties its later appearance to the time running out. The coin
    // check expects exactly 450, so `prepare` must not give the player coins.
    ProcessResult Run(const std::string& prepare, const std::string& expectations) {
        return PlayScript(std::string(kLessonDone) + prepare +
                              "expect scene infinite_BUS\n"
                              "wait 3.5\n"
                              "expect active rushTutorialText true\n"
                              "expect text rushScoreShowText 0\n"
                              "key tap 1\nwait 1\n"
                              "key tap 1\nwait 1\n"
                              "key tap 1\nwait 1\n"
                              "expect text rushScoreShowText 3\n"
                              "expect active rushTutorialText false\n"
                              "expect active finishScreen false\n"
                              "wait 90\n"
                              "expect active finishScreen true\n"
                              "expect text rushModeScoreShowText 3\n"
                              "expect text progressText Park Count: 3\n"
                              "expect text coinText 450\n"
                              "expect pref PlayerCoin 450\n"
                              "expect pref RushTut 1\n" +
                              expectations + "quit\n",
                          {"--scene", "infinite_BUS", "--game-mode", "2", "--dev", "--seed", "4"});
    }
};

// The run's 18 points beat the stored 10, and the park count, which was not set beforehand,
// becomes 3.
TEST_F(RushScenario, ARunThatBeatsTheRecordWritesIt) {
    auto run = Run("set pref RushHighScoreBus float 10\n",
                   "expect pref RushHighScoreBus 18\n"
                   "expect pref RushTotalParkSpotBus 3\n");
    EXPECT_EQ(run.exitCode, 0) << run.out << run.err;
}

// The 18 points stay under the stored 40. The 7 parks must stay too: a running total would give 7
// + 3 = 10 and fail here. The payout of 450 is checked in `Run`, so it does not depend on a new
// record.
TEST_F(RushScenario, ARunBelowTheRecordLeavesItAndStillPays) {
    auto run = Run("set pref RushHighScoreBus float 40\nset pref RushTotalParkSpotBus float 7\n",
                   "expect pref RushHighScoreBus 40\n"
                   "expect pref RushTotalParkSpotBus 7\n");
    EXPECT_EQ(run.exitCode, 0) << run.out << run.err;
}

// A returning player on the rush screen: the board, the licence badges, the popup for a missing
// licence, and the bus map launched through the loading scene with its hand-off.
TEST_F(RushScenario, TheRushScreenShowsTheBoardAndLaunchesOnlyLicensedMaps) {
    // Only the bus licence is set, so the car button must open the popup and leave the scene at
    // MainMenu. The best figure expected is 9, the truck's stored park count and not its 135
    // points, while the bus button's score text shows the points, 18. The popup is closed before
    // the bus button is clicked, and the Loading scene is checked after 0.3 s, before the 3 s wait
    // that leads to the map.
    auto run = PlayScript("set pref EULA int 1\nset pref FirstOpen int 1\nset pref UserName string Deniz\n"
                          "set pref Consent int 1\nset pref MainTut int 1\nset pref IsInGameTutorial int 1\n"
                          "set pref busLicense int 1\n"
                          "set pref RushHighScoreBus float 18\nset pref RushTotalParkSpotBus float 3\n"
                          "set pref RushHighScoreTruck float 135\nset pref RushTotalParkSpotTruck float 9\n"
                          "expect scene MainMenu\n"
                          "wait 1.5\n"
                          "click playButton\n"
                          "click rushModeButton\n"
                          "wait 0.3\n"
                          "expect text RushBestHighScore 9\n"
                          "expect text busModeButton/score 18\n"
                          "expect text truckModeButton/parks 9\n"
                          "expect active busModeButtonLicence true\n"
                          "expect active carModeButtonLicence false\n"
                          "click carModeButton\n"
                          "expect active rushFailPopup true\n"
                          "expect scene MainMenu\n"
                          "click rushFailPopup/closeButton\n"
                          "click busModeButton\n"
                          "wait 0.3\n"
                          "expect scene Loading\n"
                          "wait 3\n"
                          "expect scene infinite_BUS\n"
                          "expect pref SelectedLevel 0\n"
                          "quit\n");
    EXPECT_EQ(run.exitCode, 0) << run.out << run.err;
}

}  // namespace

/*
 * Drives the menu through scripted runs of the program that share one preference file, to check
 * what a player finds again after a restart. Each Play is a whole process from start to exit, so
 * anything a later Play or Dump sees has gone through the store and not through memory. Dump reads
 * that store back as JSON, for checks the script's own expectations don't make, such as a key
 * being absent. The order of the runs matters: the first one has to deal with the licence, and the
 * tour has to be finished before the menu is free to walk.
 */
#include <filesystem>
#include <fstream>
#include <string>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "ProcessRunner.h"

namespace fs = std::filesystem;

namespace {

// The real program on a real store file: the menu as a player meets it, over several runs.
class MenuScenario : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The process id and test name keep tests running side by side out of each other's store.
        // Clearing the folder first matters when an id is reused after a run that never reached
        // TearDown: a leftover store would spoil the first start.
        dir = fs::temp_directory_path() / ("parkline-menu-" + std::to_string(::getpid()) + "-" +
                                           ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir);
        fs::create_directories(dir);
        store = (dir / "prefs.sqlite").string();
    }
    void TearDown() override { fs::remove_all(dir); }

    // Runs `script` against the store; the script's failures are the test's.
    void Play(const std::string& script)
    {
        const std::string path = (dir / "play.txt").string();
        // The temporary stream closes at the end of this statement, so the script is fully on disk
        // before the program opens it.
        std::ofstream(path) << script;
        auto r = RunParkline({"--headless", "--prefs", store, "--script", path});
        EXPECT_EQ(r.exitCode, 0) << r.err;
    }

    nlohmann::json Dump()
    {
        auto r = RunParkline({"--prefs", store, "--dump-prefs"});
        EXPECT_EQ(r.exitCode, 0) << r.err;
        // Output that isn't JSON makes parse throw, which fails the test.
        return nlohmann::json::parse(r.out);
    }

    fs::path dir;
    std::string store;
};

// The menu tour that follows the licence on a first start: the name card, the welcome, the camera
// hint; then PLAY, CAREER and level 1 end it.
const std::string kTourToTheMenu = "expect active userNameAndGenderPanel true\n"
                                   "type userNameField Deniz\n"
                                   "click CloseUserNameAndGenderPanel\n"
                                   "click garagePanelInfoButton\n"
                                   "click CompleteCameraMovement\n";
// Kept apart from the first half so that a test can put its own steps between them, as the
// settings check does.
const std::string kTourEnd = "click playButton\n"
                             "click carrierButton\n"
                             "wait 0.5\n"
                             "click levelButtons0\n"
                             "expect pref MainTut 1\n";

TEST_F(MenuScenario, FirstStartGateThenTheMainPanelAndSettingsThatSurviveARestart)
{
    // MusicToggle is clicked three times to show that it flips each time: on, off, on, off, ending
    // at 0.
    Play("expect active EULAPanel true\n"
         "expect text userCashText 5,000\n"
         "expect pref PlayerCoin 5000\n"
         "click AcceptEULA\n"
         "wait 1.2\n"
         "expect active EULAPanel false\n"
         "expect active MainMenuPanel true\n"
         "expect pref Consent 1\n"
         "expect pref EULA 1\n"
         "expect pref GDPR 1\n" +
         kTourToTheMenu +
         "click settingsButton\n"
         "expect active SettingsPanel true\n"
         "click EffectsToggle\n"
         "expect pref Effects 0\n"
         "expect active EffectsToggle/on false\n"
         "click MusicToggle\n"
         "click MusicToggle\n"
         "click MusicToggle\n"
         "expect pref Music 0\n"
         "click controlButtons2\n"
         "expect pref ControllerIndex 2\n"
         "click qualityLevel\n"
         "click qualityLevelList/Item0\n"
         "type userNameInput Deniz\n"
         "expect text userNameInMenu Deniz\n"
         "click SaveForBackButton\n"
         "expect active SettingsPanel false\n" +
         kTourEnd);
    auto prefs = Dump();
    EXPECT_EQ(prefs["UserName"], "Deniz");
    // UserSettings is a string that itself holds JSON; parsing both sides makes key order and
    // spacing irrelevant. Despite its name, isEffectsMute is false here with Effects at 0, and the
    // second run finds it true once Effects is 1.
    EXPECT_EQ(nlohmann::json::parse(prefs["UserSettings"].get<std::string>()),
              nlohmann::json::parse(R"({"isEffectsMute":false,"isMusicMute":false,"SelectedQualityLevel":0})"));
    // A windowed (here headless) game keeps its size: no resolution was stored.
    EXPECT_FALSE(prefs.contains("FirstSet"));

    // No licence and no tour this time: the switches, quality, controller and name must all come
    // from the store.
    Play("wait 0.2\n"
         "expect active EULAPanel false\n"
         "expect text userCashText 5,000\n"
         "expect text userNameInMenu Deniz\n"
         "click settingsButton\n"
         "expect active EffectsToggle/on false\n"
         "expect active MusicToggle/on false\n"
         "expect text qualityLevel/Label LOW\n"
         "expect pref ControllerIndex 2\n"
         "click EffectsToggle\n"
         "expect pref Effects 1\n"
         "key tap Escape\n"
         "wait 0.1\n"
         "expect active SettingsPanel false\n");
    // The panel was left with Escape this time, not SaveForBackButton, and the change must be
    // stored all the same.
    EXPECT_TRUE(nlohmann::json::parse(Dump()["UserSettings"].get<std::string>())["isEffectsMute"].get<bool>());
}

TEST_F(MenuScenario, ADeclinedLicenceComesBackAtTheNextStart)
{
    Play("click DisagreeEula\n"
         "expect active EULAPanel true\n"
         "expect pref GDPR 0\n");
    auto prefs = Dump();
    // Asked with contains, since indexing a missing key on this object would insert a null and
    // hide the difference between absent and stored.
    EXPECT_FALSE(prefs.contains("Consent"));
    EXPECT_FALSE(prefs.contains("EULA"));
    Play("expect active EULAPanel true\n"
         "click AcceptEULA\n"
         "expect active EULAPanel false\n");
    EXPECT_EQ(Dump()["Consent"], 1);
}

TEST_F(MenuScenario, TheBackKeyWalksBackFromTheModeScreens)
{
    // The back key waits while the tour runs: the first start takes the tour, the walk is the
    // second start's.
    Play("click AcceptEULA\n" + kTourToTheMenu + kTourEnd);
    // Escape on CarrierPanel leads straight to MainMenuPanel, although the way in went through
    // GameModesPanel.
    Play("wait 0.2\n"
         "click playButton\n"
         "expect active GameModesPanel true\n"
         "expect active MainMenuPanel false\n"
         "click carrierButton\n"
         "expect active CarrierPanel true\n"
         "expect active SeasonPanel true\n"
         "key tap Escape\n"
         "wait 0.1\n"
         "expect active CarrierPanel false\n"
         "expect active MainMenuPanel true\n"
         "click garageButton\n"
         "expect active GaragePanel true\n"
         "key tap Escape\n"
         "wait 0.1\n"
         "expect active GaragePanel false\n"
         "expect active MainMenuPanel true\n");
}

}  // namespace

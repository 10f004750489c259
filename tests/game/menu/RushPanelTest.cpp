/*
 * Tests the two halves of the rush panel: the board that prints stored scores and park counts, and
 * the launcher that checks a licence before it loads a map. The helpers build a fresh board or
 * launcher with its widgets attached, and tests put scores and licences into the store before
 * calling it. Launches are observed through the recorded `modes`, AsyncLoad::levelName and
 * MenuManagement::selectedLevelMode.
 */
#include "MenuTestContext.h"

#include "game/menu/RushBoard.h"
#include "game/menu/RushLauncher.h"
#include "game/services/AsyncLoad.h"

namespace {

// The rush panel's two parts over real texts, buttons and images, on the in-memory store.
class RushPanel : public MenuTestContext {
protected:
    engine::Ref<engine::Text> NewText(const std::string& name) {
        return engine::Ref<engine::Text>(engine::GameObject::Create(name)->AddComponent<engine::Text>());
    }
    engine::Ref<engine::Button> NewButton(const std::string& name) {
        auto* button = engine::GameObject::Create(name)->AddComponent<engine::Button>();
        // Buttons start disabled, so one found enabled was opened by the launcher.
        button->interactable = false;
        return engine::Ref<engine::Button>(button);
    }

    RushBoard& Board() {
        auto* board = engine::GameObject::Create("RushPanel")->AddComponent<RushBoard>();
        board->RushBestHighScore = NewText("RushBestHighScore");
        board->highScoreBusText = NewText("bus");
        board->highParkSpotBusText = NewText("busParks");
        board->highScoreTruckText = NewText("truck");
        board->hightParkSpotTruckText = NewText("truckParks");
        board->highScoreTrailerText = NewText("trailer");
        board->hightScoreParkSpotTrailerText = NewText("trailerParks");
        board->highScoreCarText = NewText("car");
        board->hightScoreParkSpotCarText = NewText("carParks");
        return *board;
    }

    RushLauncher& Launcher() {
        auto* launcher = engine::GameObject::Create("RushPanel")->AddComponent<RushLauncher>();
        // Panel, popup and badge images all start hidden, so an active one was switched on by the
        // code under test.
        launcher->rushModePanel = Object("rushModePanel", false);
        launcher->rushFailPopup = Object("rushFailPopup", false);
        launcher->rushFailText = NewText("rushFailText");
        launcher->busModeButton = NewButton("busModeButton");
        launcher->truckModeButton = NewButton("truckModeButton");
        launcher->trailerModeButton = NewButton("trailerModeButton");
        launcher->carModeButton = NewButton("carModeButton");
        launcher->busModeLockedImage = Object("busModeLockedImage", false);
        launcher->truckModeLockedImage = Object("truckModeLockedImage", false);
        launcher->trailerModeLockedImage = Object("trailerModeLockedImage", false);
        launcher->carModeLockedImage = Object("carModeLockedImage", false);
        // Stands in for the menu's mode switch. An empty `modes` therefore means that no launch
        // was requested.
        launcher->changeMode = [this](int mode) { modes.push_back(mode); };
        return *launcher;
    }

    std::vector<int> modes;
};

TEST_F(RushPanel, TheHeadlineIsTheMostSpotsParkedWhateverTheScores) {
    // Park counts 4, 9, 0, 2 (bus, truck, trailer, car); the bus holds the best score.
    Prefs::Set(Keys::RushHighScore(LevelCarType::Bus), 300.0f);
    // The trailer keys are left unset on purpose: its row has to read as 0 and still take its
    // place in the list.
    Prefs::Set(Keys::RushTotalParkSpot(LevelCarType::Bus), 4.0f);
    Prefs::Set(Keys::RushHighScore(LevelCarType::Truck), 135.0f);
    Prefs::Set(Keys::RushTotalParkSpot(LevelCarType::Truck), 9.0f);
    Prefs::Set(Keys::RushHighScore(LevelCarType::Normal), 2.5f);
    Prefs::Set(Keys::RushTotalParkSpot(LevelCarType::Normal), 2.0f);
    RushBoard& board = Board();
    board.RushAllHighScores = {99.0f};  // a previous read is replaced, not added to
    board.WriteRushHighScores();
    // The largest of 4, 9, 0 and 2 is the truck's 9, although the bus leads on score with 300.
    EXPECT_EQ(board.RushBestHighScore->text, "9");
    // Despite its name, the list holds park counts, one for each row of the board.
    EXPECT_EQ(board.RushAllHighScores, (std::vector<float>{4.0f, 9.0f, 0.0f, 2.0f}));
    EXPECT_EQ(board.highScoreBusText->text, "300");
    EXPECT_EQ(board.highParkSpotBusText->text, "4");
    EXPECT_EQ(board.highScoreTruckText->text, "135");
    EXPECT_EQ(board.hightParkSpotTruckText->text, "9");
    EXPECT_EQ(board.highScoreTrailerText->text, "0");
    EXPECT_EQ(board.hightScoreParkSpotTrailerText->text, "0");
    EXPECT_EQ(board.highScoreCarText->text, "2.5");  // the car row reads the "Normal" keys
    EXPECT_EQ(board.hightScoreParkSpotCarText->text, "2");
}

TEST_F(RushPanel, NumbersAreShownInTheirShortestForm) {
    // Whole numbers carry no decimal point, 12345 gets neither grouping nor an exponent, and the
    // sign is kept.
    for (const auto& [value, shown] : std::vector<std::pair<float, std::string>>{
             {0.0f, "0"}, {18.0f, "18"}, {2.5f, "2.5"}, {12345.0f, "12345"}, {-3.0f, "-3"}})
        EXPECT_EQ(RushBoard::General(value), shown);
}

TEST_F(RushPanel, AHeldLicenceLaunchesItsMapAndAMissingOneExplains) {
    struct Case {
        // `mode` is the map asked for, `licence` the stored key that unlocks it, `scene` the level
        // name expected on launch and `words` the text key of the refusal.
        int mode;
        const char* licence;
        const char* scene;
        const char* words;
    };
    for (const Case c : {Case{0, "busLicense", "infinite_BUS", "BusRush"}, Case{1, "truckLicense", "Infinite_Map_Truck", "TruckRush"},
                         Case{2, "romorkLicense", "Infinite_Map_Trailer", "TrailerRush"},
                         Case{3, "carLicense", "Infinite_Map", "CarRush"}}) {
        SCOPED_TRACE(c.scene);
        // A new launcher for each round keeps the popup and panel state of the previous map out of
        // this one.
        RushLauncher& launcher = Launcher();
        // levelName is static and still holds the previous round's scene, so it is set to a known
        // value that a refusal must leave alone.
        AsyncLoad::levelName = "MainMenu";
        modes.clear();
        // The first call runs without the licence: the panel opens, the popup explains, and
        // nothing is launched.
        launcher.SelectRushModeCar(c.mode);
        EXPECT_TRUE(launcher.rushModePanel->activeSelf());
        EXPECT_TRUE(launcher.rushFailPopup->activeSelf());
        EXPECT_EQ(launcher.rushFailText->text, c.words);  // no word list here: the key itself
        EXPECT_TRUE(modes.empty());
        EXPECT_EQ(AsyncLoad::levelName, "MainMenu");

        // The licence is written under its literal name instead of through Keys, so the stored
        // spelling is checked too.
        engine::PlayerPrefs::SetInt(c.licence, 1);
        // Hidden by hand, because the popup is still up from the refusal and would hide whether
        // the second call raised it again.
        launcher.rushFailPopup->SetActive(false);
        launcher.SelectRushModeCar(c.mode);
        EXPECT_FALSE(launcher.rushFailPopup->activeSelf());
        // The mode switch gets 2 for all four maps. Which map was chosen is carried by
        // selectedLevelMode.
        EXPECT_EQ(modes, std::vector<int>{2});
        EXPECT_EQ(AsyncLoad::levelName, c.scene);
        EXPECT_EQ(MenuManagement::selectedLevelMode, c.mode);
    }
    // All four licences are held by now, so a missing one cannot be what stops mode 4.
    RushLauncher& launcher = Launcher();
    modes.clear();
    launcher.SelectRushModeCar(4);  // no such map: the panel only
    EXPECT_TRUE(modes.empty());
    EXPECT_FALSE(launcher.rushFailPopup->activeSelf());
}

TEST_F(RushPanel, OnlyHeldLicencesShowTheirBadgeAndOpenTheirButton) {
    Prefs::Set(Keys::truckLicense, 1);
    Prefs::Set(Keys::carLicense, 1);
    Prefs::Set(Keys::busLicense, 2);  // only 1 means held
    RushLauncher& launcher = Launcher();
    // Switched on beforehand to show that the check also turns an image off, not just on.
    launcher.busModeLockedImage->SetActive(true);
    launcher.CheckIfRushModeOpened();
    // In spite of the field names, an image is active when its licence is held and inactive when
    // it is not.
    EXPECT_FALSE(launcher.busModeLockedImage->activeSelf());
    EXPECT_TRUE(launcher.truckModeLockedImage->activeSelf());
    EXPECT_FALSE(launcher.trailerModeLockedImage->activeSelf());
    EXPECT_TRUE(launcher.carModeLockedImage->activeSelf());
    // The bus licence is stored as 2, so its button stays closed as if there were no licence at
    // all.
    EXPECT_FALSE(launcher.busModeButton->interactable);
    EXPECT_TRUE(launcher.truckModeButton->interactable);
    EXPECT_FALSE(launcher.trailerModeButton->interactable);
    EXPECT_TRUE(launcher.carModeButton->interactable);
}

}  // namespace

/*
 * Exercises the ways out of a level: next, retry, back to the menu, the bonus launch and the
 * doubled coins. Play builds a level and Win takes it on to a three-star finish, after which a
 * test invokes a button's onClick or calls the GameManagement method itself. The outcome is read
 * back from AsyncLoad::levelName, MenuReturnFlags and Prefs, and the switch to the "Loading" scene
 * is checked after one more Frame. The load target, the menu flags and the video hooks are static
 * state, so SetUp and TearDown bring them to a known condition.
 */
#include "LevelTestContext.h"

#include "content/LoadingScene.h"
#include "game/level/MenuReturnFlags.h"
#include "game/level/RewardedVideoRequests.h"
#include "game/services/AsyncLoad.h"

#include "engine/core/Scene.h"
#include "engine/ui/Button.h"

namespace {

// A campaign level n, finished or not, and the ways out of it.
class EndActions : public LevelTestContext {
protected:
    // Besides the framework, the table-driven tests call this themselves after Runtime::Reset, so
    // it has to stay repeatable within one test.
    void SetUp() override {
        LevelTestContext::SetUp();
        engine::SceneManager::RegisterScene(LoadingScene::kName, LoadingScene::Build);
        // A marker that is no level's name, so a test can tell that no load has been asked for
        // yet.
        AsyncLoad::levelName = "untouched";
        MenuReturnFlags::Clear();
        MenuReturnFlags::isBonus = false;
    }
    void TearDown() override {
        // The callback plugged by the coin test refers to a local vector of that test, so it must
        // not stay plugged once the test has returned.
        RewardedVideoRequests::Unplug();
        MenuReturnFlags::Clear();
        MenuReturnFlags::isBonus = false;
        LevelTestContext::TearDown();
    }
    // Mode 0 is the campaign, 1 is hell and 2 is rush, as the menu flags expected below show. Mode
    // and selected level are stored before Build so that they are in place while the level is set
    // up.
    void Play(int n, int mode = 0) {
        GameManagement::currentGameMode = mode;
        Prefs::Set(Keys::SelectedLevel, n);
        Build(n, Entry(60.0f, 40.0f, 20.0f));
    }
    static std::string Active() { return engine::SceneManager::GetActiveScene()->name(); }
    // Won on the first try with three stars.
    void Win(int n) {
        Play(n);
        level->levelTimer = 5.0f;
        level->isTimerStarted = true;
        // No time passes here: the clock code runs once with the values just set, before
        // FinishGame is called.
        level->AdvanceClock(0.0f);
        level->FinishGame(*spot);
    }
    static engine::Button* ButtonOf(const engine::Ref<engine::GameObject>& object) {
        // Null covers both an empty reference and an object without a Button component, so the
        // season-end test accepts either as a button that cannot be pressed.
        return object ? object->GetComponent<engine::Button>() : nullptr;
    }
};

TEST_F(EndActions, DoubledCoinsCountUpAndSettleAfterTheEffect) {
    std::vector<float> asked;
    RewardedVideoRequests::Plug(
        [&asked](RewardedVideoRequests::RewardType type, GameManagement* lv, float amount) {
            // An ASSERT inside a lambda leaves only the lambda; with a wrong type the comparison
            // of `asked` below fails as well.
            ASSERT_EQ(type, RewardedVideoRequests::RewardType::DoubleBonus);
            asked.push_back(amount);
            // The video is granted within the click: 700 comes in and 1400 is written back.
            lv->WriteDoubledValues(amount * 2.0f);
        },
        [] { return true; });
    Win(7);
    ASSERT_EQ(level->coinText->text, "700");
    Frame();
    ASSERT_TRUE(level->doubleCoinButton->activeSelf());
    ButtonOf(level->doubleCoinButton)->onClick.Invoke();
    EXPECT_EQ(asked, std::vector<float>{700.0f});
    EXPECT_FALSE(level->doubleCoinButton->activeSelf());
    EXPECT_TRUE(level->coinEffect->activeSelf());
    // After one second the text must lie strictly between the two amounts, which shows that it
    // counts up and does not jump. After 3.4 s in total it must be exactly 1400 and the effect
    // must be off.
    Run(1.0f);
    const int counting = std::stoi(level->coinText->text);
    EXPECT_GT(counting, 700);
    EXPECT_LT(counting, 1400);
    Run(2.4f);
    EXPECT_EQ(level->coinText->text, "1400");
    EXPECT_FALSE(level->coinEffect->activeSelf());
}

// No video service is plugged, so nothing can report a video as available, and the same win and
// frame as in the test above end with the offer hidden.
TEST_F(EndActions, WithoutTheNetworkTheDoubleCoinOfferIsWithdrawn) {
    Win(7);
    Frame();
    EXPECT_FALSE(level->doubleCoinButton->activeSelf());
}

// A season end: the buttons go, come back 0.6 s later through the season-finish panel, and 2.5 s
// after a press they are the normal ones again with the panel's button doing what was pressed.
TEST_F(EndActions, ASeasonEndRoutesTheWayOutThroughTheSeasonFinishPanel) {
    Win(10);
    Frame();
    EXPECT_EQ(ButtonOf(level->nextButton), nullptr);
    EXPECT_EQ(ButtonOf(level->retryButton), nullptr);
    Run(0.6f);
    // The loop goes over pointers to the members, so no reference is copied. It asserts because
    // the next step dereferences one of these buttons.
    for (auto* b : {&level->nextButton, &level->retryButton, &level->backButton, &level->playBonusButton})
        ASSERT_NE(ButtonOf(*b), nullptr);
    // The press is only remembered at first: gameBehaviour holds Next while the panel is shown,
    // and the load waits for the panel's own button.
    ButtonOf(level->nextButton)->onClick.Invoke();
    EXPECT_TRUE(level->seasonFinishPanel->activeSelf());
    EXPECT_EQ(level->gameBehaviour, GameManagement::EndGameBehaviour::Next);
    EXPECT_EQ(AsyncLoad::levelName, "untouched");  // nothing loads yet
    EXPECT_FALSE(Prefs::Has(Keys::OpenGarage));
    Run(2.5f);
    EXPECT_EQ(Int(Keys::OpenGarage), 1);
    EXPECT_EQ(Int(Keys::ShowingCarClass), 3);
    // One listener means the season-end handler has been replaced, not joined, by the normal one.
    EXPECT_EQ(ButtonOf(level->nextButton)->onClick.listenerCount(), 1u);
    ButtonOf(level->seasonFinishButton)->onClick.Invoke();
    EXPECT_EQ(AsyncLoad::levelName, "MainMenu");  // the next of a tenth level is the menu
    EXPECT_TRUE(level->isLoading);
}

TEST_F(EndActions, ThePlayBonusButtonCanBeGivenTheBonusLaunch) {
    Play(4);
    level->BonusLevel = "_levelBus2";
    // With the earlier listeners gone, the load seen below can come only from what AddBonusLevel
    // attached.
    ButtonOf(level->playBonusButton)->onClick.RemoveAllListeners();
    level->AddBonusLevel();
    ButtonOf(level->playBonusButton)->onClick.Invoke();
    EXPECT_EQ(AsyncLoad::levelName, "_levelBus2");
    // The launch overwrites the 4 that Play stored.
    EXPECT_EQ(Int(Keys::SelectedLevel), 3);
}

TEST_F(EndActions, NextGoesToTheFollowingLevelExceptAfterATenthOrABonusLevel) {
    struct Case {
        int n;
        bool bonus;
        std::string target;
        int selected;
    };
    for (const Case& c : {Case{9, false, "Level10", 10}, Case{10, false, "MainMenu", 10},
                          Case{3, true, "MainMenu", 3}, Case{1, false, "Level2", 2}}) {
        SCOPED_TRACE(c.target + " from " + std::to_string(c.n));
        // Each case starts from a fresh runtime, and Play then points `level` at the newly built
        // one. Level 9 moves the selection to 10, while level 10 and the bonus level go to the
        // menu and leave it as it was.
        engine::Runtime::Reset();
        SetUp();
        Play(c.n);
        MenuReturnFlags::isBonus = c.bonus;
        level->NextLevel();
        EXPECT_EQ(AsyncLoad::levelName, c.target);
        EXPECT_EQ(Int(Keys::SelectedLevel), c.selected);
        EXPECT_TRUE(level->isLoading);
        // A new marker, since the first press has already overwritten the old one; isLoading is
        // set by then.
        AsyncLoad::levelName = "unchanged";
        level->NextLevel();  // a second press on the same screen starts nothing
        EXPECT_EQ(AsyncLoad::levelName, "unchanged");
        Frame();
        EXPECT_EQ(Active(), "Loading");
    }
}

TEST_F(EndActions, RetryReloadsTheSameTargetAtFullSpeed) {
    Play(4);
    AsyncLoad::levelName = "MainMenu";  // as left by a level that was opened without the loading scene
    // Retry can be pressed while the game is paused, and a scale of zero would carry over into the
    // reloaded level.
    engine::Time::timeScale = 0.0f;
    level->RetryLevel();
    EXPECT_EQ(engine::Time::timeScale, 1.0f);
    EXPECT_EQ(AsyncLoad::levelName, scene->name());
    EXPECT_EQ(Int(Keys::SelectedLevel), 4);
    Frame();
    EXPECT_EQ(Active(), "Loading");
}

TEST_F(EndActions, BackLeavesTheMenuItsPanelAndSeasonPage) {
    struct Case {
        int mode;
        int n;
        bool seasonFlag, hellFlag;
        int lastSeason, lastHell;  // stored before: 7 marks "unchanged"
    };
    // The campaign season is the level divided by ten, rounded down: 15 gives 1, 9 gives 0 and 20
    // gives 2. Level 20 ends its season, so the page moves on but the panel stays shut. In hell
    // mode 21 gives 2, while 20 stores nothing and the 7 remains.
    for (const Case& c : {Case{0, 15, true, false, 1, 7}, Case{0, 20, false, false, 2, 7},
                          Case{0, 9, true, false, 0, 7}, Case{1, 20, false, false, 7, 7},
                          Case{1, 21, false, true, 7, 2}}) {
        SCOPED_TRACE("mode " + std::to_string(c.mode) + " level " + std::to_string(c.n));
        engine::Runtime::Reset();
        SetUp();
        Prefs::Set(Keys::LastSeason, 7);
        Prefs::Set(Keys::LastHellSeason, 7);
        Play(c.n, c.mode);
        engine::Time::timeScale = 0.0f;
        level->ReturnToMenu();
        EXPECT_EQ(AsyncLoad::levelName, "MainMenu");
        EXPECT_EQ(engine::Time::timeScale, 1.0f);
        EXPECT_EQ(MenuReturnFlags::OpenSeasonPanel, c.seasonFlag);
        EXPECT_EQ(MenuReturnFlags::OpenHellSeasonPanel, c.hellFlag);
        EXPECT_FALSE(MenuReturnFlags::OpenRushPanel);
        EXPECT_EQ(Int(Keys::LastSeason), c.lastSeason);
        EXPECT_EQ(Int(Keys::LastHellSeason), c.lastHell);
    }
}

TEST_F(EndActions, BackFromABonusLevelOnlyClearsTheBonusMark) {
    // 3 differs from the 0 that a campaign level below ten would store, so an unwanted write would
    // show.
    Prefs::Set(Keys::LastSeason, 3);
    Play(2);
    MenuReturnFlags::isBonus = true;
    level->ReturnToMenu();
    EXPECT_FALSE(MenuReturnFlags::isBonus);
    EXPECT_FALSE(MenuReturnFlags::OpenSeasonPanel);
    EXPECT_EQ(Int(Keys::LastSeason), 3);
}

TEST_F(EndActions, BackFromRushReopensTheRushPanel) {
    Play(2, 2);
    level->ReturnToMenu();
    EXPECT_TRUE(MenuReturnFlags::OpenRushPanel);
}

TEST_F(EndActions, ABonusLevelLaunchRecordsItsNameAndIndex) {
    Play(5);
    // Raised beforehand so that the launch has something to clear; otherwise the check below would
    // pass without it.
    MenuReturnFlags::OpenSeasonPanel = true;
    level->BonusLevel = "_levelTruck";
    level->OpenBonusLevel();
    EXPECT_TRUE(MenuReturnFlags::isBonus);
    EXPECT_FALSE(MenuReturnFlags::OpenSeasonPanel);
    EXPECT_EQ(AsyncLoad::levelName, "_levelTruck");
    EXPECT_EQ(Prefs::Get(Keys::LastBonusName), "_levelTruck");
    EXPECT_EQ(Int(Keys::SelectedLevel), 2);
}

}  // namespace

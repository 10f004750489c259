/*
 * Plays a level through the LevelTestContext fixture up to FinishGame, then reads the results back
 * from the stored preferences, the level's own fields and the active state of its finish screen
 * objects. Win does this in one call; the bonus level tests spell the steps out because they
 * replace the bonus entries between Build and FinishGame. Game mode, bonus flag and loaded level
 * name are global state, so they are set before Build. Tests that loop over cases reset the
 * runtime and call SetUp again for each one, which keeps one case's unlocks out of the next.
 */
#include "LevelTestContext.h"

#include "game/level/MenuReturnFlags.h"
#include "game/services/AsyncLoad.h"

#include "engine/ui/Button.h"
#include "engine/ui/Image.h"

namespace {

// First wins of a tenth level: what each season end unlocks and how the finish screen changes.
class SeasonEnd : public LevelTestContext {
protected:
    // These flags are global and outlive the fixture: a bonus test that left isBonus set would
    // turn the next test's win into a bonus win.
    void TearDown() override {
        MenuReturnFlags::Clear();
        MenuReturnFlags::isBonus = false;
        LevelTestContext::TearDown();
    }
    // Mode 0 is the campaign and 1 is hell. Build must come first, as the later lines work on the
    // built level. The time of 5 lies below all three limits of 60, 40 and 20, and the clock is
    // advanced by zero so that it is processed without changing that time.
    void Win(int sel, int mode = 0) {
        GameManagement::currentGameMode = mode;
        Build(sel, Entry(60.0f, 40.0f, 20.0f));
        level->levelTimer = 5.0f;
        level->isTimerStarted = true;
        level->AdvanceClock(0.0f);
        level->FinishGame(*spot);
    }
    // Reads the Image, not the Button, so the answer does not depend on whether the button
    // component has been destroyed.
    bool NextIsTinted() const {
        return level->nextButton->GetComponent<engine::Image>()->colour == level->bonusNextButtonColor;
    }
    // An empty reference counts as inactive, so a missing object fails an expectation instead of
    // crashing the test.
    bool Active(const engine::Ref<engine::GameObject>& object) const { return object && object->activeSelf(); }
    // Uses the same numbering as openedClass, 0 for A up to 3 for D. There is no range check, so
    // callers must stay within 0 to 3.
    engine::Ref<engine::GameObject> ClassObject(int carClass) const {
        const engine::Ref<engine::GameObject> objects[] = {level->carClassA, level->carClassB, level->carClassC,
                                                           level->carClassD};
        return objects[carClass];
    }
};

TEST_F(SeasonEnd, EachTenthLevelUnlocksItsClassAndBonusLevel) {
    struct Row {
        int sel, lastSeason;
        const char* classKey;
        int openedClass;
        const char* bonusValueKey;
        const char* bonusLevel;
        int picture;
        // In the campaign, reroutes stands for two effects together: the Next button is tinted and
        // its Button component is destroyed. Level 50 has neither, and its season number stays at
        // 4.
        bool hellOpen, reroutes;
    };
    for (const Row& r : {Row{10, 1, "CarClassD", 3, "seasonOneBonusValue", "_levelBus", 0, false, true},
                         Row{20, 2, "CarClassC", 2, "seasonTwoBonusValue", "_levelRomork", 1, true, true},
                         Row{30, 3, "CarClassB", 1, "seasonThreeBonusValue", "_levelTruck", 2, false, true},
                         Row{40, 4, "CarClassA", 0, "seasonFourBonusValue", "_levelBus2", 0, false, true},
                         Row{50, 4, "CarClassA", 0, "seasonFiveBonusValue", "_levelRomork2", 1, false, false}}) {
        SCOPED_TRACE("level " + std::to_string(r.sel));
        engine::Runtime::Reset();
        SetUp();
        // Raised beforehand so that the check after the win proves it was lowered.
        MenuReturnFlags::OpenSeasonPanel = true;
        Win(r.sel);
        EXPECT_EQ(Int(Keys::LastSeason), r.lastSeason);
        EXPECT_EQ(Int(IntKey(r.classKey)), 1);
        EXPECT_EQ(Int(IntKey(r.bonusValueKey)), 1);
        EXPECT_EQ(Int(IntKey(r.bonusLevel)), 1);
        EXPECT_EQ(Int(Keys::HellOpen), r.hellOpen ? 1 : 0);
        EXPECT_EQ(level->BonusLevel, r.bonusLevel);
        EXPECT_EQ(level->openedClass, r.openedClass);
        EXPECT_TRUE(Active(ClassObject(r.openedClass)));
        // Exactly one of the three pictures may show; levels 10 and 40 share picture 0, levels 20
        // and 50 share picture 1.
        for (int p = 0; p < 3; ++p) EXPECT_EQ(Active(level->bonusButtonPictures[p]), p == r.picture) << p;
        EXPECT_TRUE(Active(level->playBonusButton));
        EXPECT_EQ(NextIsTinted(), r.reroutes);
        EXPECT_FALSE(MenuReturnFlags::OpenSeasonPanel);
        EXPECT_EQ(Int(Keys::SeasonFirstPlay(r.sel)), 1);
        Frame();  // the destroyed button components are gone at the end of the frame
        EXPECT_EQ(level->nextButton->GetComponent<engine::Button>() == nullptr, r.reroutes);
    }
}

TEST_F(SeasonEnd, TheBonusTextOffersTheLicenceOnlyWhileItIsDue) {
    for (const int held : {0, 1}) {
        SCOPED_TRACE("busLicense " + std::to_string(held));
        engine::Runtime::Reset();
        SetUp();
        Prefs::Set(Keys::busLicense, held);
        Win(10);
        // The two texts exclude each other: without the licence only the first shows, with it only
        // the second.
        EXPECT_EQ(level->firstPlayBonusText->gameObject().activeSelf(), held == 0);
        EXPECT_EQ(level->secondPlayBonusText->activeSelf(), held == 1);
    }
}

TEST_F(SeasonEnd, ARepeatWinOfATenthLevelUnlocksNothingAgain) {
    // Despite its name, a stored 1 means the level has already been won.
    Prefs::Set(Keys::IsFirstPlay(10), 1);
    Win(10);
    // Asks whether the key exists at all, which is stricter than reading a 0.
    EXPECT_FALSE(Prefs::Has(Keys::CarClassD));
    EXPECT_EQ(level->BonusLevel, "");
    EXPECT_FALSE(level->playBonusButton->activeSelf());
}

TEST_F(SeasonEnd, HellTenthLevelsGiveTheClassOnlyWhileItIsLocked) {
    struct Row {
        int sel;
        const char* classKey;
        bool classHeld;
        int openedClass;
        const char* bonusValueKey;
        // The unlock is stored under a key of its own for hell, while BonusLevel keeps the plain
        // level name.
        const char* bonusUnlockKey;
        const char* bonusLevel;
    };
    for (const Row& r : {Row{10, "CarClassD", false, 3, "seasonOneBonusValueHell", "_levelBusHell", "_levelBus"},
                         Row{30, "CarClassB", true, 1, "seasonThreeBonusValueHell", "_levelTruckHell", "_levelTruck"},
                         Row{50, "CarClassA", false, 0, "seasonFiveBonusValueHell", "_levelRomork2Hell",
                             "_levelRomork2"}}) {
        SCOPED_TRACE("hell level " + std::to_string(r.sel));
        engine::Runtime::Reset();
        SetUp();
        if (r.classHeld) Prefs::Set(IntKey(r.classKey), 1);
        MenuReturnFlags::OpenHellSeasonPanel = true;
        Win(r.sel, 1);
        EXPECT_EQ(Int(IntKey(r.classKey)), 1);
        EXPECT_EQ(Active(ClassObject(r.openedClass)), !r.classHeld);
        // With the class already held the field stays 0, which is also the number of class A. For
        // level 50 this check therefore cannot tell the two outcomes apart; the class object check
        // above does.
        EXPECT_EQ(level->openedClass, r.classHeld ? 0 : r.openedClass);
        EXPECT_EQ(Int(IntKey(r.bonusValueKey)), 1);
        EXPECT_EQ(Int(IntKey(r.bonusUnlockKey)), 1);
        EXPECT_EQ(level->BonusLevel, r.bonusLevel);
        EXPECT_TRUE(Active(level->playBonusButton));
        // Unlike in the campaign, the tint does not imply a destroyed button: level 30 is tinted
        // but keeps its Button because its class was already held.
        EXPECT_TRUE(NextIsTinted());
        EXPECT_FALSE(MenuReturnFlags::OpenHellSeasonPanel);
        EXPECT_EQ(Int(Keys::HellModeLevel(r.sel)), 1);
        EXPECT_EQ(Int(Keys::ImpossibleFirstPlay(r.sel)), 1);
        Frame();
        // Only a newly unlocked class goes through the season-finish panel.
        EXPECT_EQ(level->nextButton->GetComponent<engine::Button>() == nullptr, !r.classHeld);
    }
}

TEST_F(SeasonEnd, HellProgressCountsTheFinishedHellLevels) {
    struct Case {
        int othersFinished;  // hell levels other than 7 already won
        std::string text;
    };
    // Each finished level adds 2 percent, the level being won included: 19 others plus level 7
    // make 20, shown as %40, and 49 plus one make %100. The last case expects %2 straight after
    // the full one, so it also relies on the reset.
    for (const Case& c : {Case{19, "%40"}, Case{49, "%100"}, Case{0, "%2"}}) {
        SCOPED_TRACE(c.text);
        engine::Runtime::Reset();
        SetUp();
        // Counts seeded levels in n, not k, because level 7 is skipped: for 19 others k runs from
        // 1 to 20.
        for (int k = 1, n = 0; n < c.othersFinished; ++k)
            if (k != 7) {
                Prefs::Set(Keys::HellModeLevel(k), 1);
                ++n;
            }
        Win(7, 1);
        EXPECT_EQ(level->progressText->text, c.text);
        EXPECT_EQ(Int(Keys::FinishedLevelHell(7)), 1);
        EXPECT_EQ(Int(Keys::IsFirstPlayHell(7)), 1);
        for (auto& star : level->stars) EXPECT_FALSE(star->activeSelf());
        EXPECT_TRUE(level->seasonEndImageHell->activeSelf());
        EXPECT_FALSE(level->seasonEndImage->activeSelf());
    }
}

TEST_F(SeasonEnd, ABonusLevelPaysFromItsOwnEntryAndMarksItsLicence) {
    MenuReturnFlags::isBonus = true;
    AsyncLoad::levelName = "_levelTruck";
    // A value unlike the selected level 2, so that the later check shows a bonus win leaves
    // campaign progress alone.
    Prefs::Set(Keys::LastLevel, 9);
    GameManagement::currentGameMode = 0;
    Build(2, Entry(60.0f, 40.0f, 20.0f, 100.0f));
    Levels bonus = Entry(60.0f, 40.0f, 20.0f, 321.0f);
    // The campaign entry pays 100 and the bonus entries 321, so the coin total reveals which was
    // used. All five are equal, so the test does not depend on which one is picked.
    data->levelData.bonusLevels.assign(5, bonus);
    level->levelCarType = 3;  // truck
    level->levelTimer = 5.0f;
    level->isTimerStarted = true;
    level->AdvanceClock(0.0f);
    level->FinishGame(*spot);
    EXPECT_EQ(Prefs::Get(Keys::PlayerCoin), 321.0f);  // no campaign bonus on a bonus level
    // Score and finish are stored under the selected number 2, whereas the first-play mark below
    // uses 3.
    EXPECT_EQ(Int(Keys::LevelScore(2)), 3);
    EXPECT_EQ(Int(Keys::FinishedLevel(2)), 1);
    EXPECT_EQ(Int(Keys::LastLevel), 9);
    EXPECT_EQ(Int(Keys::_levelTruck), 1);
    EXPECT_EQ(Int(Keys::BonusFirstPlay(3)), 1);
    EXPECT_TRUE(level->driverLicensePanel->activeSelf());
    EXPECT_TRUE(level->bonusFinishPanel->activeSelf());
    EXPECT_FALSE(level->seasonEndImageParent->activeSelf());
}

// The trailer bonus level is bonus number 1: winning it is no first campaign level and hands out
// no car licence.
TEST_F(SeasonEnd, TheBonusLevelNumberedOneAwardsNoCarLicence) {
    MenuReturnFlags::isBonus = true;
    AsyncLoad::levelName = "_levelRomork";
    GameManagement::currentGameMode = 0;
    // Selects number 1, the same as the first campaign level, so only the bonus flag tells them
    // apart. The clock is left alone, since no time or score is checked here.
    Build(1, Entry(60.0f, 40.0f, 20.0f, 100.0f));
    data->levelData.bonusLevels.assign(5, Entry(60.0f, 40.0f, 20.0f, 100.0f));
    level->levelCarType = 2;  // trailer
    level->FinishGame(*spot);
    EXPECT_EQ(Int(Keys::carLicense), 0);
    // Shows that the win itself was recorded, so the missing car licence is not just the result of
    // a finish that did nothing.
    EXPECT_EQ(Int(Keys::_levelRomork), 1);
}

}  // namespace

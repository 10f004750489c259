/*
 * Tests the level grid in two halves: how stored progress is painted onto the buttons, and what
 * happens when a level is launched. The painting tests store finished levels, scores and the next
 * level, repaint, then read colours, locks and stars. The launch tests set the car and the
 * progress, call StartGame or OnLevelButton, and look at the level name, the stored selection, the
 * refusal popup and the fade. The car-pick tests go on from a refusal into the garage and back
 * through RetryAfterCarPick.
 */
#include "LevelGridTestContext.h"

namespace {

class LevelGridPaintTest : public LevelGridTestContext {};

TEST_F(LevelGridPaintTest, AFreshProfileShowsLevelOneAsNextAndEverythingElseLocked)
{
    LevelGrid& g = CreateGrid();
    PaintSeason();
    engine::Button& one = Button(1);
    EXPECT_EQ(one.colors.normalColor, g.SeasonNextPlayingColor);
    EXPECT_EQ(NumberOf(one).colour, glm::vec4(1.0f));
    EXPECT_FALSE(LockOf(one));
    EXPECT_EQ(PlacesShown(1), 0);
    // Button takes a level number from 1, buttonType an index from 0, so level 1 is index 0 here
    // and the loop below subtracts 1.
    EXPECT_EQ(g.buttonType(0), LevelGrid::ClickKind::SpecialClick);
    for (int level : {2, 11, 50}) {
        SCOPED_TRACE(level);
        engine::Button& b = Button(level);
        EXPECT_EQ(b.colors.normalColor, g.SeasonNotPlayedColor);
        // A locked level's number is hidden by zero alpha, not by switching its object off.
        EXPECT_EQ(NumberOf(b).colour.a, 0.0f);
        EXPECT_TRUE(LockOf(b));
        EXPECT_EQ(PlacesShown(level), 0);
        EXPECT_EQ(g.buttonType(static_cast<size_t>(level - 1)), LevelGrid::ClickKind::DeactiveClick);
    }
}

TEST_F(LevelGridPaintTest, FinishedLevelsShowTheirStarsAndTheNextLevelIsMarked)
{
    // Level 4 is finished with no stars, which must still look played and unlocked, with three
    // empty places.
    const std::pair<int, int> scores[] = {{1, 3}, {2, 2}, {3, 1}, {4, 0}};
    for (const auto& [level, stars] : scores) {
        Prefs::Set(Keys::FinishedLevel(level), 1);
        Prefs::Set(Keys::LevelScore(level), stars);
    }
    // LastLevel holds the next level to play, not the last one finished: 1 to 4 are done, so it is
    // 5.
    Prefs::Set(Keys::LastLevel, 5);
    LevelGrid& g = CreateGrid();
    PaintSeason();
    for (const auto& [level, stars] : scores) {
        SCOPED_TRACE(level);
        EXPECT_EQ(StarsShown(level), stars);
        EXPECT_EQ(PlacesShown(level), 3);  // earned or empty, all three places stand
        EXPECT_EQ(Button(level).colors.normalColor, g.SeasonPlayedColor);
        EXPECT_FALSE(LockOf(Button(level)));
        EXPECT_EQ(NumberOf(Button(level)).colour, glm::vec4(1.0f));
    }
    // Index 1 is level 2. It earned two stars, so its third place must carry the empty tint.
    EXPECT_EQ(g.starPlaceImageThree[1]->colour, g.emptyStarSprite);
    EXPECT_EQ(Button(5).colors.normalColor, g.SeasonNextPlayingColor);
    EXPECT_FALSE(LockOf(Button(5)));
    EXPECT_TRUE(LockOf(Button(6)));

    // Finishing level 5 and repainting moves the mark; the old stars are not left behind.
    Prefs::Set(Keys::FinishedLevel(5), 1);
    Prefs::Set(Keys::LevelScore(5), 2);
    // Level 1 drops from three stars to one, so a repaint that only added stars would fail here.
    Prefs::Set(Keys::LevelScore(1), 1);
    Prefs::Set(Keys::LastLevel, 6);
    PaintSeason();
    EXPECT_EQ(StarsShown(1), 1);
    EXPECT_EQ(StarsShown(5), 2);
    EXPECT_EQ(Button(6).colors.normalColor, g.SeasonNextPlayingColor);
}

TEST_F(LevelGridPaintTest, TheHellGridHasNoStarsItsOwnLockedTintAndNoClickSounds)
{
    // Level 1 is finished in both campaigns and has three season stars, so any star place on the
    // hell grid would have leaked from the season.
    Prefs::Set(Keys::FinishedLevel(1), 1);
    Prefs::Set(Keys::LevelScore(1), 3);
    Prefs::Set(Keys::FinishedLevelHell(1), 1);
    Prefs::Set(Keys::LastLevelHell, 2);
    LevelGrid& g = CreateGrid();
    int soundHookups = 0;
    // The hook counts its calls and gives each of the fifty level buttons a listener, which makes
    // leftover listeners audible in calls.
    g.addErrorButton = [&] {
        ++soundHookups;
        for (size_t i = 0; i < 50; ++i) g.AddRunTimeListener(i, [this] { calls.push_back("sound"); });
    };
    PaintSeason();
    EXPECT_EQ(soundHookups, 1);
    Button(1).onClick.Invoke();
    EXPECT_EQ(calls, std::vector<std::string>{"sound"});

    calls.clear();
    // Switching grids takes the mode, both resets and then the hell paint. The hook count stays at
    // 1, so hell adds no sounds, and the empty calls list shows the season's listeners were
    // removed.
    g.gameModes = 1;
    g.ResetColors();
    g.ResetStars();
    g.GetLevelsForButtonsHell();
    EXPECT_EQ(soundHookups, 1);
    Button(1).onClick.Invoke();
    EXPECT_TRUE(calls.empty()) << "the season grid's sounds outlived the repaint";
    EXPECT_EQ(PlacesShown(1), 0);
    EXPECT_EQ(Button(1).colors.normalColor, g.SeasonPlayedColor);
    EXPECT_EQ(Button(2).colors.normalColor, g.SeasonNextPlayingColor);
    EXPECT_EQ(Button(3).colors.normalColor, g.hellSeasonNotPlayedColor);
}

TEST_F(LevelGridPaintTest, BonusButtonsAreNeverPaintedAsLevels)
{
    for (int n = 1; n <= 50; ++n) Prefs::Set(Keys::FinishedLevel(n), 1);
    // 51 is also the number the first bonus button, index 50, would have if it were counted as a
    // level. Painting it as the next level would replace the odd colour set below.
    Prefs::Set(Keys::LastLevel, 51);  // all done: no level is next
    LevelGrid& g = CreateGrid();
    engine::Button& bonus = *g.levelButtons[50];
    bonus.colors.normalColor = {0.1f, 0.2f, 0.3f, 1.0f};
    PaintSeason();
    EXPECT_EQ(bonus.colors.normalColor, glm::vec4(0.1f, 0.2f, 0.3f, 1.0f));
    EXPECT_FALSE(LockOf(bonus));
    EXPECT_EQ(NumberOf(bonus).colour.a, 1.0f);
    for (int level = 1; level <= 50; ++level) EXPECT_EQ(Button(level).colors.normalColor, g.SeasonPlayedColor) << level;
}

class LevelLaunchTest : public LevelGridTestContext {};

TEST_F(LevelLaunchTest, TheSeasonClassDecidesWhetherALevelStarts)
{
    struct Case {
        int level, car;
        bool starts;
        const char* popup;
        int showingClass;
    };
    // Cars 0, 1, 2 and 4 are classes E, D, C and A. The class must match exactly: level 12 is in
    // season 2 and takes only D, so car 2 is refused although C is better. In starting rows the
    // last column is not compared.
    const Case cases[] = {
        {1, 0, true, "", 0},
        {12, 1, true, "", 0},
        {12, 2, false, "you need D class car for Season 2", static_cast<int>(CarClass::D)},  // better class refused
        {12, 0, false, "you need D class car for Season 2", static_cast<int>(CarClass::D)},  // worse class refused
        {45, 4, true, "", 0},
        {45, 3, false, "you need A class car for Season 5", static_cast<int>(CarClass::A)},
    };
    for (const Case& c : cases) {
        // Gives each row its own trace number: level 12 with car 2 shows as 122, level 45 with car
        // 4 as 454.
        SCOPED_TRACE(c.level * 10 + c.car);
        engine::Runtime::Reset();
        SetUp();
        // Every level in the table is unlocked, so only the car's class can refuse one.
        Prefs::Set(Keys::LastLevel, 50);
        LevelGrid& g = CreateGrid();
        // The flag and the half-filled fade are set to the wrong values on purpose: a start has to
        // clear the flag, and a refusal has to bring the fade back to 0.
        MenuReturnFlags::isBonus = true;
        car = c.car;
        menu->fadeGroup->alpha = 0.6f;
        g.StartGame(c.level);
        // The level is remembered on a refusal too; the retry takes no argument and depends on it.
        EXPECT_EQ(g._selectedLevel, c.level);
        if (c.starts) {
            EXPECT_EQ(AsyncLoad::levelName, "Level" + std::to_string(c.level));
            EXPECT_EQ(Prefs::Get(Keys::SelectedCar), c.car);
            EXPECT_EQ(Prefs::Get(Keys::SelectedLevel), c.level);
            EXPECT_FALSE(MenuReturnFlags::isBonus);
            EXPECT_FALSE(menu->carFailPopup->activeSelf());
            Frame();
            EXPECT_EQ(ActiveScene(), "Loading");
        } else {
            EXPECT_TRUE(menu->carFailPopup->activeSelf());
            EXPECT_EQ(menu->carFailText->text, c.popup);
            EXPECT_EQ(g.showingClass, c.showingClass);
            EXPECT_EQ(menu->fadeGroup->alpha, 0.0f);
            EXPECT_EQ(AsyncLoad::levelName, "MainMenu");
            EXPECT_FALSE(Prefs::Has(Keys::SelectedLevel));
            Frame();
            EXPECT_NE(ActiveScene(), "Loading");
        }
    }
}

TEST_F(LevelLaunchTest, ALockedLevelIsSilentAndItsButtonDoesNotCoverTheMenu)
{
    Prefs::Set(Keys::LastLevel, 12);
    LevelGrid& g = CreateGrid();
    car = 1;
    g.StartGame(13);
    EXPECT_FALSE(menu->carFailPopup->activeSelf());
    EXPECT_EQ(AsyncLoad::levelName, "MainMenu");
    EXPECT_FALSE(Prefs::Has(Keys::SelectedLevel));

    // Through its button: no fade starts, so the menu stays in sight and usable.
    g.OnLevelButton(13);
    // The same number of frames is enough in the next test for a fade to fill and its launch to be
    // refused, so a fade begun here would have shown.
    for (int i = 0; i < 30; ++i) Frame();
    EXPECT_EQ(menu->fadeGroup->alpha, 0.0f);
    EXPECT_NE(ActiveScene(), "Loading");
}

TEST_F(LevelLaunchTest, TheFadeOfARefusedLevelStopsAndTheRetryWithTheRightCarStartsIt)
{
    Prefs::Set(Keys::LastLevel, 12);
    LevelGrid& g = CreateGrid();
    int shownClass = -1;
    // The garage is told which class to show through this hook; -1 marks that it was not called.
    g.openCarByClass = [&](int carClass) { shownClass = carClass; };
    car = 0;  // class E, season 2 wants D
    // Opened only so that its closing on the way to the garage can be seen.
    menu->CarrierPanel->SetActive(true);
    g.OnLevelButton(12);
    for (int i = 0; i < 30; ++i) Frame();  // the fade fills in 0.2 s, then the launch refuses
    EXPECT_TRUE(menu->carFailPopup->activeSelf());
    EXPECT_EQ(menu->fadeGroup->alpha, 0.0f);
    for (int i = 0; i < 30; ++i) Frame();
    EXPECT_EQ(menu->fadeGroup->alpha, 0.0f) << "the fade kept running after the refusal";

    g.OpenCarSelectPanelFromNonMatchClass();
    EXPECT_TRUE(g.isStartFromCarSelection);
    EXPECT_EQ(shownClass, static_cast<int>(CarClass::D));
    EXPECT_TRUE(menu->GaragePanel->activeSelf());
    EXPECT_FALSE(menu->MainMenuPanel->activeSelf());
    EXPECT_FALSE(menu->CarrierPanel->activeSelf());

    // The player confirms a class-C car first: refused again, the level is still waiting for none.
    car = 2;
    // True means a waiting retry was used, not that the level started: class C is refused again.
    // The attempt clears the flag either way, so the popup's route has to be taken once more
    // before another confirm counts.
    EXPECT_TRUE(g.RetryAfterCarPick());
    EXPECT_FALSE(g.isStartFromCarSelection);
    EXPECT_EQ(AsyncLoad::levelName, "MainMenu");
    EXPECT_EQ(menu->carFailText->text, "you need D class car for Season 2");

    // Again from the popup, this time with the class-D car.
    g.OpenCarSelectPanelFromNonMatchClass();
    car = 1;
    EXPECT_TRUE(g.RetryAfterCarPick());
    EXPECT_EQ(AsyncLoad::levelName, "Level12");
    EXPECT_EQ(Prefs::Get(Keys::SelectedCar), 1);
    EXPECT_FALSE(g.RetryAfterCarPick()) << "a second confirm must not launch again";
}

TEST_F(LevelLaunchTest, BrowsingTheShowroomCancelsTheRetry)
{
    Prefs::Set(Keys::LastLevel, 12);
    LevelGrid& g = CreateGrid();
    car = 0;
    g.StartGame(12);
    g.OpenCarSelectPanelFromNonMatchClass();
    g.CancelCarPick();
    // This car would be accepted, so only the cancel can explain why nothing launches.
    car = 1;
    EXPECT_FALSE(g.RetryAfterCarPick());
    EXPECT_EQ(AsyncLoad::levelName, "MainMenu");
}

TEST_F(LevelLaunchTest, HellAndRushModesAndNumbersOutsideTheCampaign)
{
    Prefs::Set(Keys::LastLevel, 50);
    Prefs::Set(Keys::LastLevelHell, 12);
    LevelGrid& g = CreateGrid();
    // Hell: its own next level and its own season classes; the bonus flag is not touched.
    g.gameModes = 1;
    MenuReturnFlags::isBonus = true;
    car = 1;  // D: hell season 2 wants C here
    // Level 13 is within the season's progress of 50 but past hell's 12. It stays silent, so hell
    // reads its own progress, and the lock is checked before the class, since no popup appears.
    g.StartGame(13);
    EXPECT_FALSE(menu->carFailPopup->activeSelf());
    g.StartGame(12);
    EXPECT_TRUE(menu->carFailPopup->activeSelf());
    // The same level 12 wants D in the season campaign and C in hell.
    EXPECT_EQ(g.showingClass, static_cast<int>(CarClass::C));
    menu->carFailPopup->SetActive(false);
    car = 2;
    g.StartGame(12);
    EXPECT_EQ(AsyncLoad::levelName, "Level12");
    EXPECT_TRUE(MenuReturnFlags::isBonus);

    // The hell launch left Level12 here, so the name is put back to let the next two refusals be
    // seen.
    AsyncLoad::levelName = "MainMenu";
    g.gameModes = 2;
    g.StartGame(1);
    EXPECT_EQ(AsyncLoad::levelName, "MainMenu");

    g.gameModes = 0;
    // Level 0 starts nothing, yet the season path has already cleared the bonus flag that hell
    // left set.
    g.StartGame(0);
    EXPECT_FALSE(MenuReturnFlags::isBonus);
    EXPECT_EQ(AsyncLoad::levelName, "MainMenu");
}

TEST_F(LevelLaunchTest, ALaunchThatCannotBeDoneIsLoggedAndChangesNothing)
{
    Prefs::Set(Keys::LastLevel, 5);
    LevelGrid& g = CreateGrid();
    car = 9;  // no such catalogue car
    // Level 3 is unlocked, so the launch gets as far as looking up the car. An unknown index ends
    // in the log instead of the class popup, and no selection is stored.
    g.StartGame(3);
    EXPECT_TRUE(engine::Log::Contains("ERROR: no catalogue car 9"));
    EXPECT_EQ(AsyncLoad::levelName, "MainMenu");
    EXPECT_FALSE(menu->carFailPopup->activeSelf());
    EXPECT_FALSE(Prefs::Has(Keys::SelectedLevel));
}

}  // namespace

/*
 * Drives the season page selector through the test context's frame loop and checks what the player
 * would see: page positions, the two arrows, the lock screens and the stored last season.
 * CreateStage builds and wires the whole scene, then a test calls OpenSeason, pages with rightMenu
 * and leftMenu, and lets Settle run enough frames for slides and pauses to end before it asserts.
 * Page numbers count from zero, so page 2 is season 3. Preferences that decide the opening page
 * must be written before OpenSeason runs.
 */
#include "LevelGridTestContext.h"

#include "game/menu/stageChange.h"
#include "game/progression/UnlockAnimation.h"

#include "engine/anim/Animator.h"

namespace {

// The selector over five real pages, the season manager behind it and the grid that tells the
// mode. Season 3 is open (45 stars, classes E, D, C owned) unless a test says otherwise.
class StageChangeTest : public LevelGridTestContext {
protected:
    stageChange& CreateStage()
    {
        Prefs::Set(Keys::TotalStarCount, 45);
        LevelGrid& g = CreateGrid();
        DataManager::instance->playerData.userOwnedCarClasses = {"E", "D", "C"};
        // Starts at index 1, so the first season gets no lock screen here. The unlock animation is
        // added switched off, so finding it enabled later means the selector started it.
        for (size_t i = 1; i < manager->seasons.size(); ++i) {
            engine::GameObject* lock = engine::GameObject::Create("lockedScreen" + std::to_string(i));
            lock->AddComponent<engine::Animator>();
            lock->AddComponent<UnlockAnimation>()->SetEnabled(false);
            manager->seasons[i].lockedScreen = engine::Ref<engine::GameObject>(lock);
        }
        // Comes after the stars, the car classes and the lock screens are in place, since the
        // result is worked out from them.
        manager->CalculateAgain();
        engine::GameObject* object = engine::GameObject::Create("stage");
        // Kept inactive until the pages, the grid and both arrows are wired, so the component does
        // not wake with empty references.
        object->SetActive(false);
        engine::RectTransform& root = engine::RectTransform::Of(*object);
        for (int i = 0; i < 5; ++i) root.CreateChild("season" + std::to_string(i + 1)).anchoredPosition = {850.0f, -19.0f};
        stageChange& s = *object->AddComponent<stageChange>();
        s.levelGrid = engine::Ref<LevelGrid>(&g);
        s.solOk = Object("solOk", true);
        s.sagOk = Object("sagOk", true);
        object->SetActive(true);
        return s;
    }
    static void Settle(float seconds)
    {
        // Sixty frames for a second asked for, with a fraction of a frame cut off: 0.7 gives 42
        // frames.
        for (int i = 0; i < static_cast<int>(seconds * 60.0f); ++i) Frame();
    }
    static bool Shown(const engine::Ref<engine::GameObject>& o) { return o->activeSelf(); }
};

TEST_F(StageChangeTest, AFreshProfileOpensOnTheFirstPageWithOnlyTheRightArrow)
{
    stageChange& s = CreateStage();
    s.OpenSeason();
    EXPECT_EQ(s.selectedPage, 0);
    EXPECT_EQ(s.pageX(0), 850.0f);  // placed off screen, then it slides in
    Settle(2.0f);
    EXPECT_NEAR(s.pageX(0), 0.0f, 1.0f);
    for (int page = 1; page < 5; ++page) EXPECT_EQ(s.pageX(page), 850.0f) << page;
    EXPECT_FALSE(Shown(s.solOk));
    EXPECT_TRUE(Shown(s.sagOk));
}

TEST_F(StageChangeTest, PagingSlidesTheNeighbourAwayAndHidesTheArrowsForAMoment)
{
    stageChange& s = CreateStage();
    s.OpenSeason();
    Settle(2.0f);
    s.rightMenu();
    EXPECT_EQ(s.selectedPage, 1);
    EXPECT_EQ(s.yon, 1);
    // Looks in the middle of the pause. The second page has neighbours on both sides, so both
    // arrows must be back once the pause is over.
    Settle(0.7f);
    EXPECT_FALSE(Shown(s.solOk));
    EXPECT_FALSE(Shown(s.sagOk));
    Settle(1.5f);
    EXPECT_TRUE(Shown(s.solOk));
    EXPECT_TRUE(Shown(s.sagOk));
    // A page left by going right parks at -850, the mirror of its starting place, and one left by
    // going left returns to +850.
    EXPECT_NEAR(s.pageX(0), -850.0f, 1.0f);
    EXPECT_NEAR(s.pageX(1), 0.0f, 1.0f);

    s.leftMenu();
    EXPECT_EQ(s.yon, -1);
    Settle(2.0f);
    EXPECT_NEAR(s.pageX(0), 0.0f, 1.0f);
    EXPECT_NEAR(s.pageX(1), 850.0f, 1.0f);
    s.leftMenu();  // already on the first page
    EXPECT_EQ(s.selectedPage, 0);
}

TEST_F(StageChangeTest, RightOnTheLastPageKeepsThePageButStillPausesTheArrowsAndChecksIt)
{
    // The highest index of the five pages, so the selector opens at the right end with only the
    // left arrow.
    Prefs::Set(Keys::LastSeason, 4);
    stageChange& s = CreateStage();
    s.OpenSeason();
    Settle(2.0f);
    EXPECT_TRUE(Shown(s.solOk));
    EXPECT_FALSE(Shown(s.sagOk));
    int hellChecks = 0;
    manager->hell.checkSeasonHell = [&](int) { ++hellChecks; };
    s.levelGrid->gameModes = 1;  // the check goes to the campaign the pages stand for
    s.rightMenu();
    EXPECT_EQ(s.selectedPage, 4);
    EXPECT_EQ(hellChecks, 1);
    Frame();
    EXPECT_FALSE(Shown(s.solOk));
    Settle(1.0f);
    EXPECT_TRUE(Shown(s.solOk));
    EXPECT_FALSE(Shown(s.sagOk));
}

TEST_F(StageChangeTest, TheNewlyOpenedSeasonPlaysItsUnlockOnceAndTheSelectorOpensOnIt)
{
    stageChange& s = CreateStage();
    s.OpenSeason();
    s.rightMenu();  // season 2 is open too: its page unlocks on the way
    // Lets the first paging come to rest before the next call.
    Settle(1.0f);
    s.rightMenu();
    ASSERT_EQ(s.selectedPage, 2);
    const Season& three = manager->seasons[2];
    EXPECT_TRUE(three.lockedScreen->GetComponent<UnlockAnimation>()->isEnabled());
    EXPECT_EQ(Prefs::Get(Keys::LastSeason), 2);
    Settle(2.6f);
    EXPECT_FALSE(three.lockedScreen->activeSelf());
    // A closed season's page keeps its lock, paging or not.
    s.rightMenu();
    Settle(3.0f);
    EXPECT_TRUE(manager->seasons[3].lockedScreen->activeSelf());
    EXPECT_FALSE(manager->seasons[3].lockedScreen->GetComponent<UnlockAnimation>()->isEnabled());

    // The next visit of the panel opens on season 3 and nothing plays again.
    three.lockedScreen->SetActive(true);
    three.lockedScreen->GetComponent<UnlockAnimation>()->SetEnabled(false);
    s.OpenSeason();
    EXPECT_EQ(s.selectedPage, 2);
    EXPECT_FALSE(three.lockedScreen->activeSelf());
    EXPECT_FALSE(three.lockedScreen->GetComponent<UnlockAnimation>()->isEnabled());
}

TEST_F(StageChangeTest, TheTutorialHandOffHappensOnce)
{
    stageChange& s = CreateStage();
    int opened = 0;
    s.tutorialChoosePanel = [&] { ++opened; };
    // About thirty frames without a call to OpenSeason: the hand-off comes from the component's
    // own run, and one made in each frame would count far above 1.
    Settle(0.5f);
    EXPECT_EQ(opened, 1);
}

}  // namespace

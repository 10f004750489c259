/*
 * Tests the hell campaign together with the season manager whose fields it works on. Build wires
 * both but runs no frame, so each test first writes its preference keys and owned cars, then calls
 * Build and Frame, and then reads the results from the manager's hell records and widgets. Later
 * steps go through CalculateAgain, CheckSeasonHell or CalculateForHellSeason. Opening a season,
 * its marks and its page animation are separate results, and the tests check them separately
 * because they follow different rules.
 */
#include <gtest/gtest.h>

#include "SeasonTestContext.h"

#include "game/progression/HellCampaign.h"

namespace {

// The season manager of the menu with the hell campaign beside it: five hell records (classes E
// to A, the first open), their lock screens and check marks, and the hell button's widgets.
class HellCampaignTest : public SeasonTestContext {
protected:
    HellCampaign* hell = nullptr;
    static int Int(const IntKey& key) { return Prefs::Get(key); }
    static void Advance(float seconds)
    {
        for (float t = 0.0f; t < seconds; t += 1.0f / 60.0f) Frame();
    }
    SeasonManager* manager = nullptr;

    // Must be followed by Frame before results are read: the manager is already active when the
    // hell fields are filled in, but its start waits for the next frame and so finds them
    // complete.
    void Build()
    {
        engine::GameObject* object = engine::GameObject::Create("Hell");
        object->SetActive(false);
        SeasonManager& m = CreateManager();
        for (int i = 0; i < 5; ++i) {
            HellSeason h;
            // Counts the class value down from 4, which is E, to 0, which is A; record 3 (i = 2)
            // gets 2, class C.
            h.reqCarClass = static_cast<CarClass>(4 - i);
            h.isOpened = i == 0;
            const std::string n = std::to_string(i + 1);
            h.requireText = Widget<engine::Text>("hellRequire" + n);
            h.starDoneImage = Check("hellStarDone" + n);
            if (i != 2) h.carDoneImage = Check("hellCarDone" + n);  // a record may leave it empty
            engine::GameObject* lock = engine::GameObject::Create("hellLock" + n);
            lock->AddComponent<engine::CanvasGroup>();
            lock->AddComponent<UnlockAnimation>()->SetEnabled(false);
            h.lockedScreen = engine::Ref<engine::GameObject>(lock);
            m.hellSeasons.push_back(h);
        }
        m.totalLvlText = Widget<engine::Text>("totalLvlText");
        m.progressHellText = Widget<engine::Text>("progressHellText");
        m.progressHellSlider = Widget<engine::Slider>("progressHellSlider");
        // The count and its slider begin hidden, so a test that finds them active knows that the
        // opened hell mode showed them.
        m.totalLvlText->gameObject().SetActive(false);
        m.progressHellSlider->gameObject().SetActive(false);
        engine::GameObject* button = engine::GameObject::Create("hellButtonLock");
        button->AddComponent<UnlockAnimation>()->SetEnabled(false);
        engine::GameObject* image = engine::GameObject::Create("padlock");
        // The animation sits on the button and the padlock is its child. That parent link is the
        // path from hellModeLockedImage to the UnlockAnimation, so it has to exist before the hell
        // mode can open.
        image->transform().SetParent(&button->transform());
        m.hellModeLockedImage = engine::Ref<engine::Image>(image->AddComponent<engine::Image>());
        hell = object->AddComponent<HellCampaign>();
        hell->seasonManager = engine::Ref<SeasonManager>(&m);
        object->SetActive(true);
        manager = &m;
        // The words are appended to the list made in SetUp and must be there before the first
        // frame, when the lock texts are written.
        auto* words = languageManager::Instance().get();
        words->wordList.push_back({"FinishS1", "", "Finish Hell Season 1", "", ""});
        words->wordList.push_back({"FinishS2", "", "Finish Hell Season 2", "", ""});
    }

    static void FinishHell(int from, int to)
    {
        for (int n = from; n <= to; ++n) Prefs::Set(Keys::HellModeLevel(n), 1);
    }
    // Walks from the padlock up to its parent, where Build put the animation.
    bool Animating() const { return manager->hellModeLockedImage->transform().parent()->gameObject().GetComponent<UnlockAnimation>()->isEnabled(); }
};

TEST_F(HellCampaignTest, HellModeOpensOnceWithTheAnimationAndTheLessonThenWithTheCount)
{
    Build();
    Frame();
    EXPECT_FALSE(manager->isHellSeasonOpened) << "closed while season level 20 is unfinished";
    EXPECT_EQ(manager->hellModeLockedText->text, "Finish Season 2 to unlock");
    // The unlock animation key still being 0 afterwards shows that pressing the closed button did
    // not use up the one-time animation.
    hell->OpenHellModeButton();  // closed: nothing moves
    EXPECT_EQ(Int(Keys::HMUnlockAnim), 0);

    Prefs::Set(Keys::HellOpen, 1);
    // The recount stands in for a menu start: it finds HellOpen at 1, opens the mode, plays the
    // animation and records in HMUnlockAnim that it was played.
    manager->CalculateAgain();
    EXPECT_TRUE(manager->isHellSeasonOpened);
    EXPECT_TRUE(Animating());
    EXPECT_EQ(Int(Keys::HMUnlockAnim), 1);
    EXPECT_EQ(Int(Keys::IsHellTut), 1);
    EXPECT_FALSE(manager->totalLvlText->gameObject().activeSelf()) << "the count appears from the next start";

    // Cleared by hand as the lesson would do. If the next recount asked for the lesson again, the
    // key would be back at 1 in the last check.
    Prefs::Set(Keys::IsHellTut, 0);  // the lesson was shown
    manager->CalculateAgain();        // the next start
    EXPECT_FALSE(Animating());
    EXPECT_FALSE(manager->hellModeLockedImage->gameObject().activeSelf());
    EXPECT_EQ(manager->hellModeLockedText->text, "");
    EXPECT_TRUE(manager->totalLvlText->gameObject().activeSelf());
    EXPECT_TRUE(manager->progressHellSlider->gameObject().activeSelf());
    EXPECT_EQ(Int(Keys::IsHellTut), 0) << "the lesson is asked for once";
}

TEST_F(HellCampaignTest, ProgressCountsOnlyFinishedHellLevels)
{
    struct Case {
        int finished;  // hell levels 1 … finished set to 1
        const char* total;
        const char* percent;
    };
    // The percentage is finished levels out of 50: 12 give 24 and 49 give 98.
    for (const Case c : {Case{0, "0/50", "%0"}, Case{12, "12/50", "%24"}, Case{49, "49/50", "%98"},
                         Case{50, "50/50", "%100"}}) {
        SCOPED_TRACE(c.finished);
        engine::Runtime::Reset();
        SetUp();
        FinishHell(1, c.finished);
        Prefs::Set(Keys::HellModeLevel(51), 1);      // no such level
        Prefs::Set(Keys::FinishedLevel(30), 1);      // season levels are not hell levels
        // Puts the value 2 on the next level, so with 12 finished level 13 holds 2 and the total
        // must stay 12. With 50 finished there is no next level; the number is held at 50 and the
        // value stays 1.
        Prefs::Set(Keys::HellModeLevel(c.finished + 1 > 50 ? 50 : c.finished + 1), c.finished < 50 ? 2 : 1);  // only 1 counts
        Build();
        Frame();
        EXPECT_EQ(manager->totalLvlText->text, c.total);
        EXPECT_EQ(manager->progressHellText->text, c.percent);
        EXPECT_EQ(manager->progressHellSlider->value(), static_cast<float>(manager->calculatedHellProgress));
        EXPECT_EQ(manager->progressHellSlider->maxValue(), 100.0f);
    }
}

TEST_F(HellCampaignTest, AHellSeasonOpensWithThePreviousSeasonsLastLevelAndACarOfItsClass)
{
    // The season at index k needs hell level 10·k finished and a car of its own class. A higher
    // class does not replace a missing one, and an earlier closed season does not hold back a
    // later one.
    struct Case {
        int finishedTo;                 // hell levels 1 … finishedTo finished
        std::vector<std::string> bought, won;
        bool open[5];
    };
    const Case cases[] = {
        {0, {"E", "D", "C", "B", "A"}, {}, {true, false, false, false, false}},
        {10, {"E"}, {}, {true, false, false, false, false}},          // finished, no class D car
        {10, {"E"}, {"D"}, {true, true, false, false, false}},        // a won car counts
        {9, {"D"}, {}, {true, false, false, false, false}},           // level 10 missing
        {40, {"D", "C", "B", "A"}, {}, {true, true, true, true, true}},
        {30, {"A", "C"}, {}, {true, false, true, false, false}},      // season 3 without season 2's car
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.finishedTo);
        engine::Runtime::Reset();
        SetUp();
        FinishHell(1, c.finishedTo);
        Own(c.bought, c.won);
        Build();
        Frame();
        // For 30 levels with cars A and C, index 2 opens through level 20 and class C. Index 1
        // lacks class D, index 3 lacks class B and index 4 lacks level 40.
        for (size_t k = 0; k < 5; ++k) EXPECT_EQ(manager->hellSeasons[k].isOpened, c.open[k]) << k;
    }
}

TEST_F(HellCampaignTest, TheMarksAndWordsOfAHellLockFollowItsConditions)
{
    FinishHell(1, 10);
    FinishHell(12, 20);  // level 11 missing: season 3's finish condition is not met
    // Class C comes from the won list, so isCarsOpened for season 3 shows that winning a car meets
    // the class condition here.
    Own({"E"}, {"C"});
    Build();
    Frame();
    const auto& h = manager->hellSeasons;
    EXPECT_EQ(h[1].carDoneImage->colour.a, 0.0f) << "no class D car";
    EXPECT_FALSE(h[2].carDoneImage) << "an empty mark stays empty";
    EXPECT_TRUE(h[2].isCarsOpened);
    EXPECT_EQ(h[0].carDoneImage->colour.a, 1.0f);
    EXPECT_EQ(h[1].starDoneImage->colour.a, 1.0f) << "hell season 1 is finished";
    // The finish mark wants the ten levels 11 to 20 complete, and 11 is missing. Season 3 is
    // nevertheless open, as checked below.
    EXPECT_EQ(h[2].starDoneImage->colour.a, 0.0f);
    EXPECT_EQ(h[2].requireText->text, "Finish Hell Season 2");
    // The grid plays hell levels in order, so the opening rule trusts level 20 alone.
    EXPECT_TRUE(h[2].isOpened);
    EXPECT_FALSE(h[1].isOpened);
}

TEST_F(HellCampaignTest, AHellPagePlaysItsUnlockOnceAndALockedPageShowsItsLockStill)
{
    FinishHell(1, 10);
    Own({"E", "D"});
    Build();
    Frame();
    auto& h = manager->hellSeasons;
    ASSERT_TRUE(h[1].isOpened);
    // Looking at a locked page must not write its animation key, or the real unlock would later
    // pass without its animation.
    hell->CheckSeasonHell(2);  // locked page
    EXPECT_TRUE(h[2].lockedScreen->activeSelf());
    EXPECT_FALSE(h[2].lockedScreen->GetComponent<UnlockAnimation>()->isEnabled());
    EXPECT_EQ(Int(Keys::SeasonAnimHell(2)), 0);

    hell->CheckSeasonHell(1);
    EXPECT_TRUE(h[1].lockedScreen->GetComponent<UnlockAnimation>()->isEnabled());
    EXPECT_EQ(Int(Keys::SeasonAnimHell(1)), 1);
    // Opening the page also remembers it as the last hell season.
    EXPECT_EQ(Int(Keys::LastHellSeason), 1);
    EXPECT_EQ(Int(Keys::SeasonAnim(1)), 0) << "the season page's animation is its own";
    // Three seconds lie beyond the animation's close time, when the lock screen is deactivated.
    Advance(3.0f);
    EXPECT_FALSE(h[1].lockedScreen->activeSelf()) << "hidden after the close time";

    // Puts the lock back as a new menu visit would find it, while the key keeps its 1. That key
    // alone decides that nothing is played this time.
    h[1].lockedScreen->SetActive(true);
    h[1].lockedScreen->GetComponent<UnlockAnimation>()->SetEnabled(false);
    hell->CheckSeasonHell(1);  // seen before: hidden at once, no animation
    EXPECT_FALSE(h[1].lockedScreen->activeSelf());
    EXPECT_FALSE(h[1].lockedScreen->GetComponent<UnlockAnimation>()->isEnabled());
    // Page 0 is the season open from the start, 5 and -1 lie outside the five records. The lock of
    // record 0 staying active shows that page 0 was not treated as unlocked.
    for (int page : {0, 5, -1}) hell->CheckSeasonHell(page);  // not a lockable page: nothing happens
    EXPECT_TRUE(h[0].lockedScreen->activeSelf());
}

TEST_F(HellCampaignTest, TheHellRecalculationMarksBonusRecordsFromSeasonLevelsNotHellLevels)
{
    FinishHell(1, 50);
    Prefs::Set(Keys::FinishedLevel(20), 1);
    Build();
    Frame();
    // The first frame has already marked records, and a mark is not taken back by a recount.
    // Clearing them makes the flags below the result of the hell recalculation alone.
    for (auto& record : manager->bonusModes) record.isLocked = false;
    hell->CalculateForHellSeason();
    // Season level 20 belongs to record 1. Had the fifty finished hell levels been counted, the
    // other records would be marked as well.
    const bool expected[] = {false, true, false, false, false};
    for (size_t i = 0; i < 5; ++i) EXPECT_EQ(manager->bonusModes[i].isLocked, expected[i]) << i;
}

}  // namespace

/*
 * Tests the season pages from the stored stars and owned car classes to the texts, marks and locks
 * the player sees, and the parsing of the season table behind them. Most tests write the keys and
 * cars, create the manager and run one frame, since the manager calculates in its start; after
 * that, CalculateAgain or CheckNormalSeasonIsOpened repeats the work and CheckSeason handles a
 * visited page. A season being open and its lock screen being gone are two states: the first comes
 * from the calculation, the second from visiting the page. The catalogue tests need no manager and
 * read the parse result directly.
 */
#include "SeasonTestContext.h"

#include "engine/core/Time.h"

namespace {

// Covers what the calculation alone produces, without a page being visited.
class SeasonTableTest : public SeasonTestContext {};

// Season 2 asks for 18 stars and a class-D car; both conditions together open it, and what the
// page shows follows each condition on its own.
TEST_F(SeasonTableTest, StarsAndClassOpenASeasonOnlyTogether)
{
    struct Case {
        const char* what;
        int stars;
        std::vector<std::string> bought, won;
        bool opened, starMark, carMark, garage;
        const char* starText;
    };
    const Case cases[] = {
        {"one star short, class owned", 17, {"E", "D"}, {}, false, false, true, false, "Stars needed: 1 (1)"},
        {"exactly enough, class owned", 18, {"E", "D"}, {}, true, true, true, false, "Stars collected!"},
        {"enough stars, no car of the class", 30, {"E", "C"}, {}, false, true, false, true, "Stars collected!"},
        {"class only won on the wheel", 20, {"E"}, {"D"}, true, true, false, false, "Stars collected!"},
        {"fresh profile", 0, {"E"}, {}, false, false, false, true, "Stars needed: 18 (18)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A case must not inherit the seasons, stars or cars of the one before, so the scene is
        // emptied before SetUp builds a new profile.
        engine::Runtime::Reset();
        SetUp();
        Prefs::Set(Keys::TotalStarCount, c.stars);
        Own(c.bought, c.won);
        SeasonManager& manager = CreateManager();
        Frame();
        // Index 1 is season 2, which asks for 18 stars and class D in the fixture's table.
        const Season& two = manager.seasons[1];
        EXPECT_EQ(two.isOpened, c.opened);
        EXPECT_EQ(two.starDoneImage->colour.a, c.starMark ? 1.0f : 0.0f);
        // A won car opens the season but is not the bought-car condition's check mark: the mark is
        // drawn only while the stars are still missing, as the page is designed.
        if (c.stars < 18) {
            EXPECT_EQ(two.carDoneImage->colour.a, c.carMark ? 1.0f : 0.0f);
        }
        // The shortcut to the garage appears when no car of the class is owned in either way. In
        // the third case the player has a class C car, which does not stand in for class D.
        EXPECT_EQ(two.GarageButton->activeSelf(), c.garage);
        EXPECT_EQ(two.requireStarText->text, c.starText);
        EXPECT_EQ(two.requireCarClassText->text, "D Class");
        // The remainder is not held at zero: 30 stars give -12, while the text already says that
        // the stars are collected.
        EXPECT_EQ(two.calculatedReqStar, 18 - c.stars);
    }
}

TEST_F(SeasonTableTest, PagesCountTheirOwnTenLevelsAndTheFirstShowsOnlyItsStars)
{
    // Levels 1 and 10, 11 and 20, 41 and 50 are the first and last of their seasons, so a page
    // range that is off by one would move stars to a neighbour: 3 + 2 = 5 for season 1, 1 + 3 = 4
    // for season 2.
    Score(1, 3);
    Score(10, 2);
    Score(11, 1);
    Score(20, 3);
    Score(41, 2);
    Score(50, 3);
    Prefs::Set(Keys::TotalStarCount, 14);
    SeasonManager& manager = CreateManager();
    Frame();
    const char* expected[] = {"5/30", "4/30", "0/30", "0/30", "5/30"};
    for (size_t i = 0; i < 5; ++i) {
        EXPECT_EQ(manager.seasons[i].seasonStarText->text, expected[i]) << "season " << i + 1;
        // Only a season's own count is filled.
        for (int k = 0; k < 5; ++k)
            if (k != static_cast<int>(i)) {
                EXPECT_EQ(manager.seasons[i].count(k), 0) << i << " " << k;
            }
    }
    EXPECT_EQ(manager.seasons[1].count(1), 4);
    // Season 1 is open from the start, so its page names no star or class requirement.
    EXPECT_EQ(manager.seasons[0].requireStarText->text, "");
    EXPECT_EQ(manager.seasons[0].requireCarClassText->text, "");
    EXPECT_EQ(manager.seasons[4].requireCarClassText->text, "A Class");
}

TEST_F(SeasonTableTest, OverallProgressIsTruncatedCappedAndTheSameAfterARecount)
{
    struct Case {
        int stars;
        const char* total;
        const char* percent;
        float slider;
    };
    // 149 of 150 is 99.33 percent and shows as 99, so 100 is not reached early. 400 stars would be
    // 266 percent; the percentage and the slider stop at 100 while the total text keeps the real
    // number.
    for (const Case& c : {Case{0, "0/150", "%0", 0.0f}, Case{42, "42/150", "%28", 28.0f},
                          Case{149, "149/150", "%99", 99.0f}, Case{400, "400/150", "%100", 100.0f}}) {
        SCOPED_TRACE(c.stars);
        engine::Runtime::Reset();
        SetUp();
        Prefs::Set(Keys::TotalStarCount, c.stars);
        // The two stars of level 3 appear on season 1's page but not in the total, which is read
        // from TotalStarCount. With that key at 0 the total still says 0/150.
        Score(3, 2);
        SeasonManager& manager = CreateManager();
        Frame();
        // The second pass reads the same widgets after a recount. If the counts were added to
        // instead of started afresh, the page would show 4/30.
        for (int pass = 0; pass < 2; ++pass) {
            EXPECT_EQ(manager.totalStarText->text, c.total);
            EXPECT_EQ(manager.progressText->text, c.percent);
            EXPECT_EQ(manager.progressSlider->value(), c.slider);
            EXPECT_EQ(manager.progressSlider->maxValue(), 100.0f);
            EXPECT_EQ(manager.seasons[0].seasonStarText->text, "2/30");
            manager.CalculateAgain();
        }
    }
}

TEST_F(SeasonTableTest, HellLockWordsOnlyWhileHellModeIsClosedAndBonusRecordsFollowTheirLevels)
{
    Prefs::Set(Keys::FinishedLevel(10), 1);
    Prefs::Set(Keys::FinishedLevel(49), 1);  // the fifth record is marked by level 49
    SeasonManager& manager = CreateManager();
    Frame();
    EXPECT_EQ(manager.hellModeLockedText->text, "Finish Season 2 to unlock");
    const bool expected[] = {true, false, false, false, true};
    for (size_t i = 0; i < 5; ++i) EXPECT_EQ(manager.bonusModes[i].isLocked, expected[i]) << i;

    // A hell unlock that is plugged in runs when "HellOpen" is 1 and then the words stay.
    engine::Runtime::Reset();
    SetUp();
    Prefs::Set(Keys::HellOpen, 1);
    SeasonManager& open = CreateManager();
    int unlocks = 0;
    // The hook takes the place of the hell campaign: it sets the flag the manager goes by when it
    // decides whether to write the lock words. The counter shows that one start calls it once.
    open.hell.hellModeUnlock = [&] {
        ++unlocks;
        open.isHellSeasonOpened = true;
    };
    Frame();
    EXPECT_EQ(unlocks, 1);
    // The text widget was created empty, so an empty text means that the lock words were not
    // written.
    EXPECT_EQ(open.hellModeLockedText->text, "");
}

TEST_F(SeasonTableTest, NothingEverClosesASeasonOrHidesAMark)
{
    Prefs::Set(Keys::TotalStarCount, 20);
    Own({"E", "D"});
    SeasonManager& manager = CreateManager();
    Frame();
    ASSERT_TRUE(manager.seasons[1].isOpened);
    // The player sold the car and the store lost stars: the scene keeps what it has shown.
    Own({"E"});
    Prefs::Set(Keys::TotalStarCount, 3);
    manager.CheckNormalSeasonIsOpened();
    EXPECT_TRUE(manager.seasons[1].isOpened);
    EXPECT_EQ(manager.seasons[1].starDoneImage->colour.a, 1.0f);
    // Unlike the open state and the mark, the requirement text follows the current stars: 18 - 3 =
    // 15.
    EXPECT_EQ(manager.seasons[1].requireStarText->text, "Stars needed: 15 (15)");
}

// Covers visits to a page through CheckSeason, where the lock animation is played or skipped.
class UnlockOnceTest : public SeasonTestContext {};

TEST_F(UnlockOnceTest, AnOpenedPagePlaysItsAnimationOnceAndLosesItsLockAfterTheCloseTime)
{
    // Season 3 needs 42 stars and class C, so 45 stars with that car open it.
    Prefs::Set(Keys::TotalStarCount, 45);
    Own({"E", "D", "C"});
    SeasonManager& manager = CreateManager();
    Frame();
    Season& three = manager.seasons[2];
    ASSERT_TRUE(three.isOpened);

    // Pages are numbered from 0 here, so 2 is season 3. The visit starts the animation and writes
    // its key at once, before the lock has gone.
    manager.CheckSeason(2);
    EXPECT_TRUE(Animation(three)->isEnabled());
    EXPECT_EQ(Prefs::Get(Keys::SeasonAnim(2)), 1);
    EXPECT_EQ(Prefs::Get(Keys::LastSeason), 2);
    for (int i = 0; i < 144; ++i) Frame();  // 2.4 s
    EXPECT_TRUE(three.lockedScreen->activeSelf());
    EXPECT_TRUE(three.lockedScreen->GetComponent<engine::Animator>()->GetBool("Unlock"));
    // Twelve more frames bring the time to 2.6 s, so the lock is hidden somewhere between 2.4 s
    // and 2.6 s.
    for (int i = 0; i < 12; ++i) Frame();
    EXPECT_FALSE(three.lockedScreen->activeSelf());

    // A later menu visit: the lock goes at once, nothing plays, the page to open is not moved.
    engine::Runtime::Reset();
    SetUp();
    Prefs::Set(Keys::TotalStarCount, 45);
    Prefs::Set(Keys::SeasonAnim(2), 1);
    // Set to 0 on purpose: if the visit stored its page again, the last check would find 2.
    Prefs::Set(Keys::LastSeason, 0);
    Own({"E", "D", "C"});
    SeasonManager& again = CreateManager();
    Frame();
    again.CheckSeason(2);
    EXPECT_FALSE(again.seasons[2].lockedScreen->activeSelf());
    EXPECT_FALSE(Animation(again.seasons[2])->isEnabled());
    EXPECT_EQ(Prefs::Get(Keys::LastSeason), 0);
}

TEST_F(UnlockOnceTest, ClosedPagesAndPagesOutsideOneToFourAreLeftAlone)
{
    Prefs::Set(Keys::TotalStarCount, 45);
    Own({"E", "D"});  // no class C: season 3 stays closed
    SeasonManager& manager = CreateManager();
    Frame();
    // Page 2 is in range but its season is closed. Page 1 is open and is left out, so its lock
    // also has to stay: opening a season does not remove the lock until the page is visited.
    for (int page : {-1, 0, 2, 5, 7}) manager.CheckSeason(page);
    // 200 frames are over three seconds, longer than the close time, so an animation started by
    // mistake would have hidden its lock by now.
    for (int i = 0; i < 200; ++i) Frame();
    for (size_t i = 1; i < 5; ++i) {
        EXPECT_TRUE(manager.seasons[i].lockedScreen->activeSelf()) << i;
        EXPECT_FALSE(Animation(manager.seasons[i])->isEnabled()) << i;
    }
    for (int page = 1; page <= 4; ++page) EXPECT_FALSE(Prefs::Has(Keys::SeasonAnim(page))) << page;
    EXPECT_FALSE(Prefs::Has(Keys::LastSeason));
}

// Builds on the data fixture alone, because parsing a table needs neither a manager nor page
// widgets.
class SeasonCatalogueTest : public DataTestContext {};

TEST_F(SeasonCatalogueTest, ABrokenTableIsRefusedWholeWithTheReason)
{
    const std::pair<const char*, const char*> cases[] = {
        {"{", "not valid JSON"},
        {R"({"season":[]})", "no \"seasons\" list"},
        {R"({"seasons":[{"seasonName":"a","requirementStarToUnlock":0,"reqCarClass":"E"}]})", "holds 1 entries"},
        {R"({"seasons":[{},{},{},{},{}]})", "season 1:"},
        {R"({"seasons":[
            {"seasonName":"a","requirementStarToUnlock":0,"reqCarClass":"E"},
            {"seasonName":"b","requirementStarToUnlock":1,"reqCarClass":"F"},{},{},{}]})",
         "season 2: \"reqCarClass\" is not one of"},
        {R"({"seasons":[
            {"seasonName":"a","requirementStarToUnlock":-4,"reqCarClass":"E"},{},{},{},{}]})",
         "season 1: \"requirementStarToUnlock\" is negative"},
    };
    // A failed parse returns no seasons at all, even when the first entry was good, and the error
    // names the file and the first entry that failed. In the class F case season 2 is reported
    // although the empty entries after it are incomplete too.
    for (const auto& [text, reason] : cases) {
        const SeasonCatalogue::Result result = SeasonCatalogue::Parse(text);
        EXPECT_TRUE(result.seasons.empty()) << text;
        EXPECT_NE(result.error.find(reason), std::string::npos) << result.error;
        EXPECT_NE(result.error.find("SEASONDATA.json"), std::string::npos) << result.error;
    }
    // Load reports a file it cannot read through the same error field as a bad table.
    EXPECT_NE(SeasonCatalogue::Load().error.find("cannot be read"), std::string::npos);
}

// The shipped campaign: season 1 open with class E, then D, C, B, A, each requirement reachable
// with the stars of the seasons before it and rising.
TEST_F(SeasonCatalogueTest, TheShippedSeasonsRiseAndFitTheStarsBeforeThem)
{
    // Points the loader at the content folder given by the build, so this test checks the shipped
    // table and not the fixture's.
    engine::Resources::SetContentRoot(PARKLINE_CONTENT_DIR);
    const SeasonCatalogue::Result result = SeasonCatalogue::Load();
    ASSERT_EQ(result.error, "");
    // Stops the test here if the count is wrong, since the loop below indexes five seasons.
    ASSERT_EQ(result.seasons.size(), 5u);
    const CarClass classes[] = {CarClass::E, CarClass::D, CarClass::C, CarClass::B, CarClass::A};
    // The stars that the earlier seasons can give, 0, 30, 60 and so on, are the upper limit for
    // each requirement; above it the season could not be reached. Starting previous at -1 lets
    // season 1 ask for 0 and still pass the rising check.
    int before = 0, previous = -1;
    for (size_t i = 0; i < 5; ++i) {
        const Season& s = result.seasons[i];
        EXPECT_EQ(s.reqCarClass, classes[i]) << i;
        EXPECT_EQ(s.isOpened, i == 0) << i;
        EXPECT_EQ(s.maxStar, 30) << i;
        EXPECT_EQ(s.seasonName, "Season " + std::to_string(i + 1));
        EXPECT_LE(s.requirementStarToUnlock, before) << i;
        EXPECT_GT(s.requirementStarToUnlock, previous) << i;
        previous = s.requirementStarToUnlock;
        before += s.maxStar;
    }
}

}  // namespace

/*
 * Plays won levels against an in-memory set of preferences and checks what a parked spot leaves
 * behind: coins, stars, unlocked level, panel texts and spot ticks. A test writes the stored keys
 * first, then builds a level and hands the current spot to FinishGame. With one spot left that
 * call ends the level and pays; with more it drops the parked spot and opens the next. The two
 * looped tests rebuild the whole fixture for each case, so that no stored key or scene object
 * carries over.
 */
#include "LevelTestContext.h"

#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"

namespace {

class Finish : public LevelTestContext {
protected:
    // Level 7 parked after `elapsed` seconds of times 60 / 40 / 20.
    void Park(float elapsed) {
        Build(7, Entry(60.0f, 40.0f, 20.0f, 100.0f, 40.0f));
        level->levelTimer = elapsed;
        level->isTimerStarted = true;
        // A zero step lets the clock take in the time just written, without moving it on, before
        // FinishGame reads the stars.
        level->AdvanceClock(0.0f);
        level->FinishGame(*spot);
    }
};

TEST_F(Finish, FirstWinPaysSixHundredMoreAndRecordsTheLevel) {
    // The stored frontier equals the level played, so this win moves it from 7 to 8. The repeat
    // test stores 12 and sees it stay.
    Prefs::Set(Keys::LastLevel, 7);
    Prefs::Set(Keys::TotalStarCount, 12);
    Park(5.0f);
    EXPECT_EQ(Prefs::Get(Keys::PlayerCoin), 700.0f);
    EXPECT_EQ(Int(Keys::LevelScore(7)), 3);
    EXPECT_EQ(Int(Keys::TotalStarCount), 15);
    // The key reads the other way round from its name: 1 means the level has been won before, and
    // the repeat test sets it to get the smaller payment.
    EXPECT_EQ(Int(Keys::IsFirstPlay(7)), 1);
    EXPECT_EQ(Int(Keys::FinishedLevel(7)), 1);
    EXPECT_EQ(Int(Keys::LastLevel), 8);
    EXPECT_EQ(Int(Keys::carLicense), 0);  // only level 1 hands out the car licence
    EXPECT_EQ(level->progressText->text, "%10");
    EXPECT_EQ(level->coinText->text, "700");
    EXPECT_TRUE(level->isFinished);
}

TEST_F(Finish, RepeatWinsKeepTheBestStars) {
    struct Case {
        int stored;
        float elapsed;
        int score;
        int total;
    };
    // Stored 3 then two stars: nothing changes. Stored 1 then three stars: the total gains 2.
    for (const Case c : {Case{3, 30.0f, 3, 10}, Case{1, 5.0f, 3, 12}}) {
        SCOPED_TRACE("stored " + std::to_string(c.stored));
        // The framework has already called SetUp once and will call TearDown after the body, so
        // tearing down first keeps the calls paired.
        TearDown();
        SetUp();
        Prefs::Set(Keys::IsFirstPlay(7), 1);
        Prefs::Set(Keys::LevelScore(7), c.stored);
        Prefs::Set(Keys::TotalStarCount, 10);
        Prefs::Set(Keys::LastLevel, 12);
        Park(c.elapsed);
        // One case earns two stars and the other three, yet both pay 290: a repeat payment does
        // not depend on the stars.
        EXPECT_EQ(Prefs::Get(Keys::PlayerCoin), 290.0f);
        EXPECT_EQ(Int(Keys::LevelScore(7)), c.score);
        EXPECT_EQ(Int(Keys::TotalStarCount), c.total);
        EXPECT_EQ(Int(Keys::LastLevel), 12);  // only the frontier level moves it on
    }
}

TEST_F(Finish, AnIntermediateSpotOpensTheNextWithoutPaying) {
    // ParkSpot2 comes first in the text, so finding ParkSpot1 current shows that names, not file
    // order, set the visiting order.
    Build(3, Entry(60.0f, 40.0f, 20.0f),
          R"({"spawnPoint": {"position": [0, 0, 0]},
              "spots": [{"name": "ParkSpot2", "position": [0, 0, 30]},
                        {"name": "ParkSpot1", "position": [0, 0, 15]}]})");
    ASSERT_EQ(level->parkSpots.size(), 2u);
    EXPECT_EQ(spot->gameObject().name, "ParkSpot1");
    EXPECT_FALSE(level->parkSpots[1]->gameObject().activeSelf());

    level->FinishGame(*spot);
    EXPECT_FALSE(level->isFinished);
    EXPECT_TRUE(level->isTimerStarted);
    ASSERT_EQ(level->parkSpots.size(), 1u);
    EXPECT_TRUE(level->parkSpots[0]->gameObject().activeSelf());
    EXPECT_TRUE(level->goToNextSpot->activeSelf());
    EXPECT_FALSE(Prefs::Has(Keys::PlayerCoin));
    Run(2.1f);
    EXPECT_FALSE(level->goToNextSpot->activeSelf());
}

// The ticks under the level badge: one per spot, the group shown only with several spots, each
// spot's tick checked off as it is parked and the next one lit.
TEST_F(Finish, SpotTicksCountTheSpotsAndTickThemOff) {
    struct Case {
        int spots;
        float alpha;
    };
    for (Case c : {Case{1, 0.0f}, Case{2, 1.0f}, Case{3, 1.0f}}) {
        SCOPED_TRACE(c.spots);
        TearDown();
        SetUp();
        std::string spots;
        // Spots lie 15 m apart along Z: three spots stand at 15, 30 and 45.
        for (int i = 1; i <= c.spots; ++i)
            spots += std::string(i > 1 ? "," : "") + R"({"name": "ParkSpot)" + std::to_string(i) +
                     R"(", "position": [0, 0, )" + std::to_string(15 * i) + "]}";
        Build(3, Entry(60.0f, 40.0f, 20.0f), R"({"spawnPoint": {"position": [0, 0, 0]}, "spots": [)" + spots + "]}");
        EXPECT_EQ(level->parkSpotTickGroup->alpha, c.alpha);
        EXPECT_EQ(level->twoTickGroup->activeSelf(), c.spots == 2);
        EXPECT_EQ(level->threeTickGroup->activeSelf(), c.spots == 3);
        if (c.spots == 1) {
            EXPECT_TRUE(level->parkSpotTicks.empty());
            continue;
        }
        ASSERT_EQ(level->parkSpotTicks.size(), static_cast<std::size_t>(c.spots));
        // FinishGame takes the first tick out of the list, which shifts the indexes, so both
        // objects are held by pointer beforehand.
        engine::GameObject* first = level->parkSpotTicks[0].get();
        engine::GameObject* second = level->parkSpotTicks[1].get();
        for (auto& tick : level->parkSpotTicks) EXPECT_TRUE(tick->activeSelf());
        level->FinishGame(*spot);
        EXPECT_TRUE(first->transform().Find("ParkTick")->gameObject().activeSelf());
        EXPECT_FALSE(second->transform().Find("ParkTick")->gameObject().activeSelf());
        // The next spot's tick already takes finishedTickColor while its ParkTick child is still
        // off: the child, not the colour, says that a spot is done.
        EXPECT_EQ(second->GetComponent<engine::Image>()->colour, level->finishedTickColor);
        EXPECT_EQ(level->parkSpotTicks.size(), static_cast<std::size_t>(c.spots - 1));
    }
}

}  // namespace

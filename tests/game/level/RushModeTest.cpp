/*
 * Checks rush mode, where a run goes from one drawn parking spot to the next until time runs out,
 * then pays coins and may store a record. The first tests call the draw functions alone. The
 * others build a small map, park by setting the open spot's sensors, and read the score, the end
 * screen and the stored preferences. Within a run each park closes the current spot and draws
 * another, so a test must read the current index before parking if it needs it afterwards.
 */
#include "LevelTestContext.h"

#include "content/levels/RushInterface.h"
#include "game/level/RushMode.h"

#include "engine/core/Random.h"
#include "engine/ui/CanvasGroup.h"

#include <set>

namespace {

// ---- the spot draw ------------------------------------------------------------------------------

TEST(RushDraw, NeverDrawsTheLastSpotInNameOrder) {
    engine::Log::SetEcho(false);
    // A fixed seed makes the draws repeat from run to run. With 400 draws over four candidates,
    // missing one by chance is practically impossible, so the set can be compared exactly.
    engine::Random::Seed(3);
    std::set<int> seen;
    for (int i = 0; i < 400; ++i) seen.insert(RushMode::Draw(5));
    EXPECT_EQ(seen, (std::set<int>{0, 1, 2, 3}));
    // With one spot or none there is nothing to leave out, and the draw still answers 0. A caller
    // with an empty list must therefore check the size before using the index.
    EXPECT_EQ(RushMode::Draw(1), 0);
    EXPECT_EQ(RushMode::Draw(0), 0);
}

TEST(RushDraw, NeverReopensTheSpotJustParkedWhileAnotherCanBeDrawn) {
    engine::Log::SetEcho(false);
    engine::Random::Seed(11);
    for (int parked = 0; parked < 4; ++parked) {
        std::set<int> seen;
        for (int i = 0; i < 400; ++i) seen.insert(RushMode::DrawNext(5, parked));
        std::set<int> others{0, 1, 2, 3};
        others.erase(parked);
        // Set equality checks both sides: the parked index never comes up, and each other drawable
        // index does. For parked 1 the expected set is 0, 2, 3.
        EXPECT_EQ(seen, others) << "parked " << parked;
    }
    // Two spots leave one drawable spot: it is the only choice, the parked one included.
    EXPECT_EQ(RushMode::DrawNext(2, 0), 0);
}

// ---- a run on a small map -------------------------------------------------------------------------

// A row of `spots` spots far ahead of the spawn point (no vehicle touches them, so the sensors are
// set by hand), built as a rush map of `mode` with the rush interface; the map's catalogue entry
// has `kind` and `seconds`.
class RushRun : public LevelTestContext {
protected:
    // The base SetUp puts the mode back to 0, so rush mode has to be chosen after it. The seed
    // makes the spots drawn in each run repeatable.
    void SetUp() override {
        LevelTestContext::SetUp();
        GameManagement::currentGameMode = 2;
        engine::Random::Seed(5);
    }
    void TearDown() override {
        // The mode is static and the base TearDown does not touch it, so it would otherwise carry
        // over into whatever test runs next.
        GameManagement::currentGameMode = 0;
        LevelTestContext::TearDown();
    }

    // Spots stand 6 m apart from x = -12, so five of them lie at -12, -6, 0, 6 and 12. Each is 3.2
    // m wide, which leaves 2.8 m between neighbours. The names count from 1 while the indices used
    // by the tests count from 0.
    static std::string Row(int spots) {
        std::string list;
        for (int i = 0; i < spots; ++i)
            list += std::string(i ? "," : "") + R"({"name": "ParkSpot)" + std::to_string(i + 1) +
                    R"(", "position": [)" + std::to_string(-12 + 6 * i) + R"(, 0, 25], "size": [3.2, 2.0, 6.4]})";
        return R"({"ground": {"halfSize": [40, 40]}, "spawnPoint": {"position": [0, 0, 0], "yaw": 0}, "spots": [)" +
               list + "]}";
    }

    // The selected car is stored before the scene is built, and the rush interface and catalogue
    // entries are in place before the first frame, because that frame starts the level and uses
    // them.
    void BuildRush(int mode, LevelCarType kind, int car, float seconds = 100.0f, int spots = 5) {
        Prefs::Set(Keys::SelectedCar, car);
        std::string error;
        ASSERT_TRUE(LevelScene::BuildFromText(*scene, mode, Row(spots), error)) << error;
        data = engine::Object::FindObjectOfType<DataManager>();
        level = engine::Object::FindObjectOfType<GameManagement>();
        ASSERT_TRUE(data && level);
        RushInterface::Build(*level->gameScreen, *level->finishScreen, *level);
        Levels entry;
        entry.levelCarType = kind;
        entry.timeForOneStar = seconds;
        // The same entry fills all four map slots, so the chosen `mode` from 0 to 3 finds it.
        data->levelData.rushLevels.assign(4, entry);
        Frame();
    }

    // Returns indices into parkSpots, skipping empty slots and inactive spots, so a test can
    // compare the result with randomNext.
    std::vector<int> OpenSpots() const {
        std::vector<int> open;
        for (std::size_t i = 0; i < level->parkSpots.size(); ++i)
            if (level->parkSpots[i] && level->parkSpots[i]->gameObject().activeSelf()) open.push_back(static_cast<int>(i));
        return open;
    }

    // Holds P in the open spot past the one-second hold, then drives on.
    void ParkOpenSpot() {
        // The spot is looked up before the frames run, because a counted park changes randomNext.
        // The reference stays usable because a run keeps its spots in the list.
        ParkOnay& open = *level->parkSpots[static_cast<std::size_t>(level->randomNext)];
        open.isStart = true;
        open.sensorOnay.fill(true);
        level->SetGearP();
        Run(1.2f);
        // Leaving P ends the hold, so the newly opened spot starts with the car in gear.
        level->SetGearD();
        Frame();
    }

    static float Float(const FloatKey& key) { return Prefs::Get(key); }
};

TEST_F(RushRun, TheMultiplierComesFromTheSelectedCarAndDoublesOnTheTrailerMap) {
    BuildRush(3, LevelCarType::Normal, 2);  // the authored catalogue: car 2 has multiplier 2
    struct Case {
        int kind;
        int car;
        int multiplier;
    };
    // Only kind 2 doubles the car's value, from 2 to 4. Kinds outside 0 to 3 and a car that is not
    // in the catalogue give 0 instead of reading past the list.
    for (const Case c : {Case{0, 2, 2}, Case{1, 2, 2}, Case{2, 2, 4}, Case{3, 2, 2}, Case{4, 2, 0}, Case{-1, 2, 0},
                         Case{0, 99, 0}}) {
        EXPECT_EQ(RushMode::Multiplier(data, c.car, c.kind), c.multiplier) << "kind " << c.kind << " car " << c.car;
    }
    EXPECT_EQ(RushMode::Multiplier(nullptr, 2, 0), 0);
}

TEST_F(RushRun, StartsWithTheCountdownAndOneDrawnSpot) {
    BuildRush(3, LevelCarType::Normal, 4, 60.0f);
    // The run gets 5 s on top of the catalogue's 60. The first frame has already passed, but the
    // clock has not started, so the value is still exact.
    EXPECT_EQ(level->levelTimer, 65.0f);
    EXPECT_EQ(level->timerText->text, "0");
    EXPECT_TRUE(level->hellModeTimer->gameObject().activeSelf());
    EXPECT_FALSE(level->starBar->activeSelf());
    EXPECT_FALSE(level->isFirstPlay);
    EXPECT_EQ(level->RushScoreGroup->alpha, 1.0f);
    EXPECT_EQ(OpenSpots(), std::vector<int>{level->randomNext});
    EXPECT_LT(level->randomNext, 4);
    EXPECT_EQ(level->selectedCarIndex, 4);
}

TEST_F(RushRun, FourParksAtMultiplierThreeScoreThirtyAndPaySixHundred) {
    BuildRush(3, LevelCarType::Normal, 4);  // catalogue car 4 has multiplier 3
    ASSERT_EQ(level->carRushBonusMultiplier(), 3);
    for (int k = 1; k <= 4; ++k) {
        const int before = level->randomNext;
        ParkOpenSpot();
        SCOPED_TRACE("park " + std::to_string(k));
        EXPECT_EQ(level->TotalRushModeParkCount, k);
        EXPECT_EQ(level->currentSpot, before);
        EXPECT_NE(level->randomNext, before);
        EXPECT_EQ(OpenSpots(), std::vector<int>{level->randomNext});  // the parked spot closed, the drawn one open
        EXPECT_EQ(level->parkSpots.size(), 5u);                      // a run keeps every spot
        EXPECT_TRUE(level->isTimerStarted);
        EXPECT_FALSE(level->isFinished);
    }
    // Each park is worth its number in the run times the multiplier: 3 + 6 + 9 + 12 = 30.
    EXPECT_EQ(level->TotalRushModeScore, 30);
    EXPECT_EQ(level->rushScoreShowText->text, "4");
    EXPECT_EQ(Int(Keys::RushFirstPlay(LevelCarType::Normal)), 1);

    level->OpenFailScreen();
    // The pay follows the number of parks and not the score: 50 × 4 parks × multiplier 3 = 600.
    EXPECT_EQ(level->calculatedCoinForRush, 600.0f);
    EXPECT_EQ(level->coinText->text, "600");
    EXPECT_EQ(Prefs::Get(Keys::PlayerCoin), 600.0f);
    EXPECT_EQ(level->progressText->text, "Park Count: 4");
    EXPECT_EQ(level->rushModeScoreShowText->text, "4");
    EXPECT_EQ(level->levelText->text, "R");
    EXPECT_EQ(level->gameEndScreenText->text, "RUSH MODE");
    EXPECT_TRUE(level->rushModeParentEnd->activeSelf());
    EXPECT_TRUE(level->successGroup->activeSelf());
    EXPECT_FALSE(level->failGroup->activeSelf());
    EXPECT_EQ(Float(Keys::RushHighScore(LevelCarType::Normal)), 30.0f);
    EXPECT_EQ(Float(Keys::RushTotalParkSpot(LevelCarType::Normal)), 4.0f);
}

TEST_F(RushRun, TheHighScoreIsWrittenOnlyWhenTheRunBeatsIt) {
    struct Case {
        float stored;
        float score;
        bool parksWritten;
    };
    // Three bus parks at the bus's multiplier 3 score 18.
    for (const Case c : {Case{45.0f, 45.0f, false}, Case{18.0f, 18.0f, false}, Case{12.0f, 18.0f, true}}) {
        SCOPED_TRACE("stored " + std::to_string(c.stored));
        TearDown();
        SetUp();
        Prefs::Set(Keys::RushHighScore(LevelCarType::Bus), c.stored);
        BuildRush(0, LevelCarType::Bus, 4);
        EXPECT_EQ(level->selectedCarIndex, RushMode::kBusIndex);
        for (int k = 0; k < 3; ++k) ParkOpenSpot();
        level->OpenFailScreen();
        EXPECT_EQ(Float(Keys::RushHighScore(LevelCarType::Bus)), c.score);
        // The key itself is checked, since reading a value would not tell an unwritten entry from
        // a stored default.
        EXPECT_EQ(engine::PlayerPrefs::HasKey("RushTotalParkSpotBus"), c.parksWritten);
        if (c.parksWritten) {
            EXPECT_EQ(Float(Keys::RushTotalParkSpot(LevelCarType::Bus)), 3.0f);
        }
        EXPECT_EQ(Prefs::Get(Keys::PlayerCoin), 450.0f);  // the pay does not depend on the record
    }
}

TEST_F(RushRun, OneParkOnTheTrailerMapScoresFourAndPaysTwoHundred) {
    BuildRush(2, LevelCarType::Trailer, 2);  // catalogue car 2 has multiplier 2
    EXPECT_EQ(level->selectedCarIndex, 2);   // the player's own car pulls the trailer
    ParkOpenSpot();
    EXPECT_EQ(level->TotalRushModeScore, 4);
    level->OpenFailScreen();
    EXPECT_EQ(level->coinText->text, "200");
    EXPECT_EQ(Float(Keys::RushHighScore(LevelCarType::Trailer)), 4.0f);
}

TEST_F(RushRun, ATimeOutWithoutAParkPaysFiftyAndKeepsNoRecord) {
    BuildRush(1, LevelCarType::Truck, 0, 1.0f);  // 6 s budget
    EXPECT_EQ(level->selectedCarIndex, RushMode::kTruckIndex);
    // A tap on the gas starts the clock, and letting go at once keeps the car from driving off
    // during the 6.5 s wait.
    level->gas();
    level->gasKes();
    Run(6.5f);
    EXPECT_TRUE(level->isFinished);
    EXPECT_TRUE(level->finishScreen->activeSelf());
    EXPECT_EQ(level->coinText->text, "50");
    EXPECT_EQ(Prefs::Get(Keys::PlayerCoin), 50.0f);
    EXPECT_FALSE(engine::PlayerPrefs::HasKey("RushHighScoreTruck"));
    EXPECT_EQ(level->progressText->text, "Park Count: 0");
}

TEST_F(RushRun, ASpotHeldAfterTheRunEndedScoresNothing) {
    BuildRush(3, LevelCarType::Normal, 4);
    level->OpenFailScreen();
    // Read after the end screen has paid out, so the later comparison sees only what the late park
    // would add.
    const float coins = Prefs::Get(Keys::PlayerCoin);
    ParkOpenSpot();
    EXPECT_EQ(level->TotalRushModeParkCount, 0);
    EXPECT_EQ(Prefs::Get(Keys::PlayerCoin), coins);
}

// With two spots the last in name order is never drawn, which leaves index 0 as the only choice.
// Its hold must be cleared after a park, or the same stay could count again.
TEST_F(RushRun, AMapWithOneDrawableSpotKeepsItOpenAfterAPark) {
    BuildRush(3, LevelCarType::Normal, 4, 100.0f, 2);
    ASSERT_EQ(level->randomNext, 0);
    ParkOpenSpot();
    EXPECT_EQ(level->TotalRushModeParkCount, 1);
    EXPECT_EQ(OpenSpots(), std::vector<int>{0});  // drawn again: still open, its hold reset
    EXPECT_FALSE(level->parkSpots[0]->isStart);
    EXPECT_FALSE(level->parkSpots[0]->AllSensorsInside());
    ParkOpenSpot();
    EXPECT_EQ(level->TotalRushModeParkCount, 2);
}

TEST_F(RushRun, TheFirstRunShowsTheHintForFourSeconds) {
    for (const int seen : {0, 1}) {
        SCOPED_TRACE("RushTut " + std::to_string(seen));
        TearDown();
        SetUp();
        // Written after SetUp, which installs an empty store, and before the build, whose first
        // frame decides whether the hint shows.
        Prefs::Set(Keys::RushTut, seen);
        BuildRush(3, LevelCarType::Normal, 4);
        EXPECT_EQ(level->rushTutorialText->activeSelf(), seen == 0);
        Run(4.1f);
        EXPECT_FALSE(level->rushTutorialText->activeSelf());
        EXPECT_EQ(Int(Keys::RushTut), 1);
    }
}

}  // namespace

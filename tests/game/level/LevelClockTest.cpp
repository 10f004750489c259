/*
 * Pins down the level clock by writing levelTimer directly and stepping AdvanceClock, or by
 * running frames after the gas. In normal play the time counts up and costs stars; in game mode 1
 * it counts down to a warning and then a failure. Tests that skip the gas must set isTimerStarted
 * themselves.
 */
#include "LevelTestContext.h"

namespace {

class LevelClock : public LevelTestContext {};

// Times 60 / 40 / 20: three stars below 20 s, two below 40 s, then one (the one-star segment of a
// plain parking level never drains).
TEST_F(LevelClock, StarsChangeExactlyAtTheCatalogueBoundaries) {
    Build(1, Entry(60.0f, 40.0f, 20.0f));
    struct Case {
        float elapsed;
        int stars;
    };
    for (const Case c : {Case{0.0f, 3}, Case{19.9f, 3}, Case{20.0f, 2}, Case{39.9f, 2}, Case{40.0f, 1},
                         Case{120.0f, 1}}) {
        level->isTimerStarted = true;
        level->levelTimer = c.elapsed;
        level->AdvanceClock(0.0f);
        EXPECT_EQ(level->StarCount(), c.stars) << "parked at " << c.elapsed << " s";
    }
    EXPECT_TRUE(level->threeStarKayan->activeSelf());
    EXPECT_TRUE(level->twoStarKayan->activeSelf());
}

TEST_F(LevelClock, RunsFromTheFirstGasAndShowsWholeSeconds) {
    Build(1, Entry(60.0f, 40.0f, 20.0f));
    Run(1.0f);
    EXPECT_EQ(level->levelTimer, 0.0f);
    EXPECT_EQ(level->timerText->text, "0");
    level->gas();
    Run(2.0f);
    EXPECT_NEAR(level->levelTimer, 2.0f, 1e-3f);
    EXPECT_EQ(level->timerText->text, "2");
}

TEST_F(LevelClock, HellCountdownWarnsInTheLastTenSecondsAndFailsOnce) {
    GameManagement::currentGameMode = 1;
    Build(1, Entry(60.0f, 40.0f, 30.0f));
    EXPECT_EQ(level->levelTimer, 35.0f);
    EXPECT_EQ(level->timerText->text, "35");
    level->isTimerStarted = true;

    level->levelTimer = 10.01f;
    level->AdvanceClock(0.02f);  // 10.01 is above ten before this frame's subtraction
    EXPECT_FALSE(level->lastTenSec->activeSelf());
    // The timer now enters at 9.99, below ten, so this step raises the warning.
    level->AdvanceClock(0.02f);
    EXPECT_TRUE(level->lastTenSec->activeSelf());

    level->levelTimer = 0.01f;
    level->AdvanceClock(0.03f);
    EXPECT_EQ(level->failScreenCount, 1);
    // The first step took 0.01 down to -0.02 and failed the level. The second neither counts
    // another failure nor subtracts again, or the timer would read -0.05.
    level->AdvanceClock(0.03f);
    EXPECT_EQ(level->failScreenCount, 1);
    EXPECT_NEAR(level->levelTimer, -0.02f, 1e-5f);
}

}  // namespace

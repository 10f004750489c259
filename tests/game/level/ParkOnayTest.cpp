/*
 * Checks the one-second hold that ends a level: four sensors inside the spot and the lever in P.
 * Most tests write the sensor flags directly and then let frames run, while the last one lets a
 * real car set them through physics.
 */
#include "LevelTestContext.h"

namespace {

class ParkHold : public LevelTestContext {
protected:
    // The sensors are set by hand: no vehicle touches the spot, so nothing clears them.
    void Inside(int sensors) {
        spot->isStart = true;
        // Sets the first `sensors` flags and clears the rest, so 3 gives true, true, true, false.
        for (int k = 0; k < 4; ++k) spot->sensorOnay[static_cast<std::size_t>(k)] = k < sensors;
    }
};

TEST_F(ParkHold, ThreeSensorsInParkDoNotCount) {
    Build(1, Entry(60.0f, 40.0f, 20.0f), OneSpotLevel());
    level->SetGearP();
    level->isTimerStarted = true;
    Inside(3);
    Run(2.0f);
    EXPECT_EQ(spot->sure, 1.0f);
    EXPECT_FALSE(spot->isStart);
    EXPECT_TRUE(level->isTimerStarted);
    EXPECT_FALSE(level->isFinished);
}

TEST_F(ParkHold, InsideInDriveShowsTheHintAndKeepsTheClock) {
    Build(1, Entry(60.0f, 40.0f, 20.0f), OneSpotLevel());
    Inside(4);
    Run(1.5f);
    EXPECT_EQ(spot->sure, 1.0f);
    EXPECT_TRUE(level->isTimerStarted);
    EXPECT_TRUE(level->parkGearHelp->activeSelf());
    EXPECT_FALSE(level->isFinished);
}

TEST_F(ParkHold, LeavingParkRestartsTheFullSecond) {
    Build(1, Entry(60.0f, 40.0f, 20.0f), OneSpotLevel());
    Inside(4);
    level->SetGearP();
    Run(0.5f);
    EXPECT_NEAR(spot->sure, 0.5f, 1e-3f);
    EXPECT_FALSE(level->isTimerStarted);  // the clock stands while holding

    level->SetGearN();
    Frame();
    EXPECT_EQ(spot->sure, 1.0f);
    level->SetGearP();
    // The earlier 0.5 s must not count: if it did, the level would finish within these 0.9 s. With
    // the next 0.2 s the new hold reaches 1.1 s and passes the full second.
    Run(0.9f);
    EXPECT_FALSE(level->isFinished);
    Run(0.2f);
    EXPECT_TRUE(level->isFinished);
    EXPECT_EQ(Int(Keys::FinishedLevel(1)), 1);
}

// The real corner sensors of an authored car standing in the spot.
TEST_F(ParkHold, ACarHeldInParkInsideTheSpotFinishesTheLevel) {
    Build(1, Entry(60.0f, 40.0f, 20.0f), OneSpotLevel(true));
    // Gives physics time to report the car's sensors before the lever moves to P.
    Run(0.5f);
    EXPECT_TRUE(spot->AllSensorsInside());
    level->SetGearP();
    Run(1.2f);
    EXPECT_TRUE(level->isFinished);
    EXPECT_TRUE(level->parkSpots.empty());
    EXPECT_TRUE(level->finishScreen->activeSelf());
}

}  // namespace

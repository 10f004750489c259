#include "LevelTestContext.h"

#include "game/vehicle/WheelDrive.h"

namespace {

class Lever : public LevelTestContext {};

TEST_F(Lever, ReverseWhileRollingForwardLandsOnNeutralFirst) {
    struct Case {
        float speed;
        int lever;
        int changeEvents;
    };
    for (const Case c : {Case{0.5f, 2, 1}, Case{1.0f, 1, 2}}) {
        SCOPED_TRACE("speed " + std::to_string(c.speed));
        TearDown();
        SetUp();
        Build(1, Entry(60.0f, 40.0f, 20.0f));
        WheelDrive& drive = *level->wheelDrive;
        ASSERT_TRUE(level->isGearD());
        int events = 0;
        level->gearSlider->onValueChanged.AddListener([&](float) { ++events; });
        drive.vites = 1;
        drive.speed = c.speed;

        level->SetGearR();

        EXPECT_EQ(level->gearSlider->value(), static_cast<float>(c.lever));
        EXPECT_EQ(level->gearValue, c.lever);
        EXPECT_EQ(events, c.changeEvents);
        EXPECT_EQ(drive.vites, -1);
        EXPECT_TRUE(level->gearActiveImages[static_cast<std::size_t>(c.lever)]->activeSelf());
    }
}

TEST_F(Lever, ParkBrakesAndTheGasFollowsTheGear) {
    Build(1, Entry(60.0f, 40.0f, 20.0f));
    WheelDrive& drive = *level->wheelDrive;
    EXPECT_FALSE(level->isTimerStarted);

    level->gas();
    EXPECT_EQ(drive.gasinput, 1);
    EXPECT_TRUE(level->isTimerStarted);
    level->gasKes();
    EXPECT_EQ(drive.gasinput, 0);

    level->SetGearP();
    EXPECT_TRUE(level->isGearP());
    EXPECT_EQ(drive.vites, 0);
    // The lever's own brake holds the car; the pedal is let go afterwards.
    EXPECT_TRUE(level->gearBrake);
    EXPECT_FALSE(level->isBrakePedalPushing);

    level->SetGearN();
    level->gas();
    EXPECT_EQ(drive.gasinput, 0);  // no drive in N
}

// A foot held on the gas while the lever moves: the car drives as soon as the lever is in D or R,
// stops driving in N and P, and a reverse that lands on N while rolling forward does not drive.
TEST_F(Lever, TheGasHeldThroughAShiftDrivesInTheNewGear) {
    Build(1, Entry(60.0f, 40.0f, 20.0f));
    WheelDrive& drive = *level->wheelDrive;
    level->SetGearP();
    level->gas();
    EXPECT_EQ(drive.gasinput, 0);
    level->SetGearD();
    EXPECT_EQ(drive.gasinput, 1);
    level->SetGearN();
    EXPECT_EQ(drive.gasinput, 0);
    drive.speed = 0.0f;
    level->SetGearR();
    EXPECT_EQ(drive.gasinput, -1);
    level->SetGearD();
    drive.vites = 1;
    drive.speed = 3.0f;
    level->SetGearR();  // rolling forward: the lever lands on N
    EXPECT_TRUE(level->isGearN());
    EXPECT_EQ(drive.gasinput, 0);
    level->gasKes();
    level->SetGearD();
    EXPECT_EQ(drive.gasinput, 0);  // the foot is off
}

TEST_F(Lever, BackKeyPausesAndResumesExceptOverTheContinuePanel) {
    Build(1, Entry(60.0f, 40.0f, 20.0f));
    level->EscapeKey();
    EXPECT_TRUE(level->isPaused);
    EXPECT_EQ(engine::Time::timeScale, 0.0f);
    EXPECT_TRUE(level->pausedPanel->activeSelf());
    level->EscapeKey();
    EXPECT_FALSE(level->isPaused);
    EXPECT_EQ(engine::Time::timeScale, 1.0f);

    level->continuePanel->SetActive(true);
    level->EscapeKey();
    EXPECT_FALSE(level->isPaused);
}

}  // namespace

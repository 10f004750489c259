// The on-screen steering wheel under a finger: turning, the dead zone, the lock, the return on
// release and the steering target it leaves in the drive model.

#include "SteeringTestContext.h"

#include "engine/core/Scene.h"

namespace {

class SteeringWheelTest : public SteeringTestContext {
protected:
    void SetUp() override {
        SteeringTestContext::SetUp();
        BuildLevel();
        Show(1);
    }
    // Expected steering target for a wheel angle, degrees.
    static float Target(float wheelAngle) { return wheelAngle * kMaxAngle / 200.0f; }
};

struct TurnCase {
    const char* what;
    float from, to;    // degrees clockwise from up
    float wheelAngle;  // degrees, + right
};

TEST_F(SteeringWheelTest, AQuarterTurnOfTheFingerTurnsTheWheelAQuarterEitherWay) {
    const TurnCase cases[] = {
        {"clockwise on the right half", 30.0f, 120.0f, 90.0f},
        {"anticlockwise on the right half", 120.0f, 30.0f, -90.0f},
        {"anticlockwise on the left half", 330.0f, 240.0f, -90.0f},
        {"clockwise on the left half", 240.0f, 330.0f, 90.0f},
    };
    for (const TurnCase& c : cases) {
        SCOPED_TRACE(c.what);
        wheel().wheelAngle = 0.0f;
        Turn(c.from, c.to);
        EXPECT_TRUE(wheel().wheelBeingHeld);
        EXPECT_NEAR(wheel().GetAngle(), c.wheelAngle, 0.01f);
        EXPECT_NEAR(wheel().GetClampedValue(), c.wheelAngle / 200.0f, 1e-4f);
        EXPECT_NEAR(drive->angleinput, Target(c.wheelAngle), 0.01f);
        Up(OnWheel(c.to));
        EXPECT_FALSE(wheel().wheelBeingHeld);
    }
}

TEST_F(SteeringWheelTest, ThePictureTurnsWithTheWheel) {
    Turn(30.0f, 120.0f);
    // A quarter turn to the right brings the top mark to the centre's right, level with it.
    const glm::vec2 mark = engine::GameObject::Find("steeringWheel/topMark")->GetComponent<engine::RectTransform>()->screenCenter();
    const glm::vec2 centre = WheelCentre();
    EXPECT_GT(mark.x - centre.x, 100.0f);
    EXPECT_NEAR(mark.y, centre.y, 1.0f);
}

TEST_F(SteeringWheelTest, TurningPastTheLockHoldsItThereAndTurningBackActsAtOnce) {
    Turn(30.0f, 400.0f);  // more than a full turn
    EXPECT_FLOAT_EQ(wheel().GetAngle(), 200.0f);
    EXPECT_FLOAT_EQ(drive->angleinput, kMaxAngle);
    // No wind-up beyond the lock: 30 degrees back are 30 degrees off the lock.
    for (float clock : {30.0f, 20.0f, 10.0f}) Move(OnWheel(clock));
    EXPECT_NEAR(wheel().GetAngle(), 170.0f, 0.01f);

    wheel().wheelAngle = 0.0f;
    Up(OnWheel(0.0f));
    Turn(330.0f, -60.0f);  // anticlockwise, past the left lock
    EXPECT_FLOAT_EQ(wheel().GetAngle(), -200.0f);
    EXPECT_FLOAT_EQ(drive->angleinput, -kMaxAngle);
}

TEST_F(SteeringWheelTest, AFingerNearTheCentreTurnsNothingButIsFollowed) {
    Turn(45.0f, 135.0f, 15.0f);
    EXPECT_FLOAT_EQ(wheel().GetAngle(), 0.0f);
    EXPECT_FLOAT_EQ(drive->angleinput, 0.0f);
    // Out of the dead zone the turn counts from where the finger was last seen, not from the press.
    Move(OnWheel(150.0f));
    EXPECT_NEAR(wheel().GetAngle(), 15.0f, 0.01f);
}

TEST_F(SteeringWheelTest, TheReleasePositionCountsAsALastDrag) {
    Turn(30.0f, 60.0f);
    Up(OnWheel(90.0f));
    EXPECT_NEAR(wheel().GetAngle(), 60.0f, 0.01f);
}

TEST_F(SteeringWheelTest, AReleasedWheelStaysTurnedWhileTheCarStands) {
    Turn(30.0f, 120.0f);
    Up(OnWheel(120.0f));
    drive->speed = 0.9f;  // under one whole unit: no return
    Run(2.0f);
    EXPECT_NEAR(wheel().GetAngle(), 90.0f, 0.01f);
    EXPECT_NEAR(drive->angleinput, Target(90.0f), 0.01f);
}

TEST_F(SteeringWheelTest, AReleasedWheelReturnsFasterTheFasterTheCarRolls) {
    struct Case {
        float speed;          // m/s
        float afterTenthSec;  // degrees left after 0.1 s
    };
    const Case cases[] = {{1.0f, 90.0f - 15.0f}, {2.7f, 90.0f - 30.0f}, {4.0f, 90.0f - 60.0f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.speed);
        wheel().wheelAngle = 0.0f;
        drive->speed = 0.0f;
        Turn(30.0f, 120.0f);
        Up(OnWheel(120.0f));
        drive->speed = c.speed;
        Run(0.1f);
        EXPECT_NEAR(wheel().GetAngle(), c.afterTenthSec, 0.01f);
        EXPECT_NEAR(drive->angleinput, Target(c.afterTenthSec), 0.01f);
    }
}

TEST_F(SteeringWheelTest, AReturningWheelStopsAtTheCentreAndLeavesTheLastTarget) {
    Turn(30.0f, 120.0f);
    Up(OnWheel(120.0f));
    drive->speed = 1.5f;  // 150 degrees/s: 3 a frame
    Run(0.58f);           // 90 → 3, under one frame of the snap rate
    EXPECT_NEAR(wheel().GetAngle(), 3.0f, 0.01f);
    const float lastTarget = drive->angleinput;
    EXPECT_NEAR(lastTarget, Target(3.0f), 0.01f);
    Run(1.0f);
    EXPECT_EQ(wheel().GetAngle(), 0.0f);  // not past it to the other side
    EXPECT_EQ(drive->angleinput, lastTarget);
    // A centred wheel leaves the target to the other inputs (the keyboard, the drive model).
    drive->angleinput = 12.0f;
    Run(0.2f);
    EXPECT_EQ(drive->angleinput, 12.0f);
}

TEST_F(SteeringWheelTest, ALeftoverSmallerThanOneFrameOfReleaseSpeedSnapsToTheCentre) {
    // 200 degrees/s × 0.02 s = 4 degrees; the car stands, so only the snap can centre it.
    struct Case {
        float leftover;
        float after;
    };
    for (const Case c : {Case{3.9f, 0.0f}, Case{-3.9f, 0.0f}, Case{4.1f, 4.1f}}) {
        SCOPED_TRACE(c.leftover);
        wheel().wheelAngle = c.leftover;
        Frame();
        EXPECT_FLOAT_EQ(wheel().GetAngle(), c.after);
    }
}

TEST_F(SteeringWheelTest, AHeldWheelDoesNotReturn) {
    Turn(30.0f, 120.0f);
    drive->speed = 5.0f;
    Run(0.5f);
    EXPECT_NEAR(wheel().GetAngle(), 90.0f, 0.01f);
}

TEST_F(SteeringWheelTest, AHiddenWheelNeitherSteersNorReturns) {
    Turn(30.0f, 120.0f);
    Up(OnWheel(120.0f));
    Show(0);  // the player switched to the buttons
    drive->speed = 3.0f;
    drive->angleinput = -5.0f;
    Run(0.5f);
    EXPECT_NEAR(wheel().GetAngle(), 90.0f, 0.01f);
    EXPECT_EQ(drive->angleinput, -5.0f);
}

TEST_F(SteeringWheelTest, ShowingTheWheelAgainDoesNotDoubleItsTouches) {
    Show(0);
    Show(1);
    Turn(30.0f, 120.0f);
    EXPECT_NEAR(wheel().GetAngle(), 90.0f, 0.01f);
}

// A menu scene's wheel is a picture: it binds no touches and steers nothing.
class MenuSteeringWheelTest : public SteeringTestContext {};

TEST_F(MenuSteeringWheelTest, AWheelInAMenuSceneTakesNoTouches) {
    engine::SceneManager::RegisterScene("GarageMenu", [this](engine::Scene& scene) { BuildLevel(&scene); });
    ASSERT_TRUE(engine::SceneManager::LoadScene("GarageMenu"));
    Frame();
    Show(1);
    Turn(30.0f, 120.0f);
    EXPECT_EQ(wheel().GetAngle(), 0.0f);
    EXPECT_EQ(drive->angleinput, 0.0f);
}

}  // namespace

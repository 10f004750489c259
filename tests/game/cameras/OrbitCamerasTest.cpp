/*
 * Plays finger gestures and frames against the orbit camera, the touch sources of the free-look
 * rig and two turning markers, then checks angles, rates and axis values. Time moves only through
 * engine::Runtime::RunFrame in fixed steps, so a wait in seconds is a whole number of frames and
 * expected angles can be computed by hand. The orbit tests set CameraRotate's fields directly and
 * read the pivot's yaw; the touch tests script a pointer and read what arrives at the axes.
 * Runtime, log and axis source are shared by the whole process, which is why the fixtures reset
 * the runtime on both sides of a test.
 */
#include "game/cameras/CameraRotate.h"
#include "game/cameras/DriftCamera.h"
#include "game/cameras/MobileControlForRig.h"
#include "game/cameras/RigTouchRotator.h"
#include "game/cameras/Rotate.h"
#include "game/cameras/arrowRot.h"
#include "game/level/GameManagement.h"
#include "game/vehicle/WheelDrive.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Quaternion.h"
#include "engine/core/Runtime.h"
#include "engine/input/InputSystem.h"
#include "engine/input/ScriptedInputSource.h"
#include "engine/rig/AxisInput.h"
#include "engine/rig/FreeLook.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>

namespace {

constexpr float kStep = 0.02f;  // s, one frame = one physics step

float Yaw(const engine::Transform& t) { return t.localEulerAngles().y; }

// The swipe orbit on a pivot; with `inLevel` a (not started) level controller and a vehicle whose
// torque the test sets. Neither runs: only their fields are read.
class CameraRotateTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Runtime::Reset();
        pivot = engine::GameObject::Create("CamRig");
        rotate = engine::GameObject::Create("LevelCamera")->AddComponent<CameraRotate>();
        rotate->cameraObject = engine::Ref<engine::GameObject>(pivot);
    }
    void TearDown() override { engine::Runtime::Reset(); }

    void InLevel() {
        engine::GameObject* holder = engine::GameObject::Create("GameManagement");
        // Deactivated before the components are added, so neither of them gets started by the
        // frames that follow.
        holder->SetActive(false);
        level = holder->AddComponent<GameManagement>();
        rotate->gameManagement = engine::Ref<GameManagement>(level);
        drive = holder->AddComponent<WheelDrive>();
        rotate->wheelDrive = engine::Ref<WheelDrive>(drive);
    }
    // A swipe that left the pivot at `yaw`, then the finger lifted.
    void Lifted(float yaw) {
        // CamRot opens the swipe and OnCamRotEnd closes it. No frame runs in between, so the yaw
        // set by hand is exactly what the recentring starts from.
        rotate->CamRot();
        pivot->transform().SetLocalEulerAngles(glm::vec3(0.0f, yaw, 0.0f));
        rotate->OnCamRotEnd();
    }
    void Run(float seconds) {
        // Adding 0.5 rounds to the nearest frame: a quotient such as 1.2 / 0.02 may land just
        // under 60 in float, and plain truncation would then lose a frame.
        for (int i = 0, n = static_cast<int>(seconds / kStep + 0.5f); i < n; ++i) engine::Runtime::RunFrame(kStep);
    }

    engine::GameObject* pivot = nullptr;
    CameraRotate* rotate = nullptr;
    // Stays null, like drive, until InLevel is called; without it the tests run the camera as in
    // the garage.
    GameManagement* level = nullptr;
    WheelDrive* drive = nullptr;
};

TEST_F(CameraRotateTest, SwipeRateDecaysOutsideALevelAndHoldsInOne) {
    struct Case {
        bool inLevel, finished;
        float after;  // y after one 0.02 s step from 10
    };
    for (const Case c : {Case{false, false, 1.0f}, Case{true, false, 10.0f}, Case{true, true, 10.0f}}) {
        SCOPED_TRACE(std::to_string(c.inLevel) + std::to_string(c.finished));
        // Rebuilds the runtime for each case, so that a level attached by one case cannot reach
        // the next.
        TearDown();
        SetUp();
        if (c.inLevel) {
            InLevel();
            level->isFinished = c.finished;
        }
        rotate->y = 10.0f;
        Run(kStep);
        EXPECT_NEAR(rotate->y, c.after, 1e-4f);
    }
}

// The rate set here has to survive every frame, which works because a level holds y instead of
// letting it decay. At 9 degrees a second, 3 s give at most 27 degrees; the easing at the start
// keeps the result below that.
TEST_F(CameraRotateTest, EndScreenRateKeepsOrbitingTheFinishedLevel) {
    InLevel();
    level->isFinished = true;
    rotate->y = CameraRotate::kEndScreenOrbit;
    Run(3.0f);
    // Eased toward 0.2 × 45 = 9 degrees a second about the vertical.
    EXPECT_GT(Yaw(pivot->transform()), 10.0f);
    EXPECT_LT(Yaw(pivot->transform()), 27.0f);
    EXPECT_FLOAT_EQ(rotate->speed, CameraRotate::kSwipeSpeed);
}

TEST_F(CameraRotateTest, LiftedViewRecentresInALevelOnlyAtFullThrottleAfterTheCountdown) {
    InLevel();
    drive->maxTorque = 300.0f;
    // Half of maxTorque, so the full throttle condition is not met even though the 2 s run
    // outlasts the countdown.
    drive->torque = 150.0f;
    Lifted(40.0f);
    Run(2.0f);
    EXPECT_NEAR(Yaw(pivot->transform()), 40.0f, 1e-3f);  // the car stands: the view keeps its yaw

    drive->torque = drive->maxTorque;
    // Half a second is enough because the countdown already ran out while the car stood.
    Run(0.5f);
    EXPECT_NEAR(Yaw(pivot->transform()), 0.0f, 0.5f);

    // A yaw past 180 goes home through 360, not back round through 180.
    Lifted(300.0f);
    // Ends the countdown by hand, so the recentring starts at once. Two frames then catch the yaw
    // while it is still climbing from 300 towards 360; a turn the short way down through 180 would
    // read below 300.
    rotate->sure = 0.0f;
    Run(0.04f);
    EXPECT_GT(Yaw(pivot->transform()), 300.0f);
}

TEST_F(CameraRotateTest, AutoCorrectionOffOrCountdownRunningKeepsTheYaw) {
    InLevel();
    // Full throttle is torque equal to maxTorque, so the recentring is held back here by the
    // countdown and the switch alone.
    drive->torque = drive->maxTorque;
    Lifted(40.0f);
    Run(0.9f);  // inside the 1 s countdown
    EXPECT_NEAR(Yaw(pivot->transform()), 40.0f, 1e-3f);
    rotate->otoDuzeltmeKapat();
    // Brings the time since the lift to 2.9 s, well past the countdown, so only the switched-off
    // correction can still hold the yaw.
    Run(2.0f);
    EXPECT_NEAR(Yaw(pivot->transform()), 40.0f, 1e-3f);
    rotate->otoDuzeltmeAc();
    // Shorter than the 1 s countdown: switching the correction back on must resume the recentring
    // without a new wait.
    Run(0.5f);
    EXPECT_NEAR(Yaw(pivot->transform()), 0.0f, 0.5f);
}

TEST_F(CameraRotateTest, GarageRecentresSlowlyAndSwingsToTheWheelsForTheRimPanel) {
    Lifted(90.0f);
    // 1.2 s are 60 frames, 50 of countdown and 10 of turning. Each turning step keeps 1 - 0.02 ×
    // 45 / 25 = 0.964 of the yaw, so 90 falls to about 62.4. One step more or less shifts that by
    // over 2 degrees, which the tolerance of 1 would catch.
    Run(1.2f);
    const float slow = Yaw(pivot->transform());
    // 1 s of countdown, then ten steps each taking step × 45 / 25 of the way home.
    EXPECT_NEAR(slow, 90.0f * std::pow(1.0f - kStep * CameraRotate::kSwipeSpeed / 25.0f, 10.0f), 1.0f);
    Run(5.0f);
    EXPECT_NEAR(Yaw(pivot->transform()), 0.0f, 1.0f);

    // Opening the panel moves the goal from 0 to rimAngle, with no swipe or lift needed to start
    // the turn.
    rotate->ToggleRimPanel(true);
    Run(5.0f);
    EXPECT_NEAR(Yaw(pivot->transform()), rotate->rimAngle, 1.0f);
    rotate->ToggleRimPanel(false);
    Run(6.0f);
    EXPECT_NEAR(Yaw(pivot->transform()), 0.0f, 1.0f);  // back under the lifted finger's recentring
}

TEST_F(CameraRotateTest, LiftingTheFingerRaisesTheChaseSmoothingUnlessASwipeCancelsIt) {
    engine::GameObject* holder = engine::GameObject::Create("Chase");
    // The chase camera stays inactive, so its own update cannot touch the smoothing being checked.
    holder->SetActive(false);
    auto* drift = holder->AddComponent<DriftCamera>();
    rotate->driftCamera = engine::Ref<DriftCamera>(drift);
    rotate->OnCamRotEnd();
    Run(1.0f);
    rotate->CamRot();  // a new swipe within 1.4 s cancels it
    Run(1.0f);
    // Two seconds after the first lift the 1.4 s delay would have passed, so the unchanged 6 shows
    // that the swipe dropped the pending raise and did not merely postpone it.
    EXPECT_FLOAT_EQ(drift->smoothing, 6.0f);
    rotate->OnCamRotEnd();
    Run(1.5f);
    EXPECT_FLOAT_EQ(drift->smoothing, CameraRotate::kRaisedSmoothing);
}

// ---- touch sources of the free-look rig ---------------------------------------------------------

class TouchRigTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Runtime::Reset();
        // Silences the output only; messages are still recorded, and the tests search them with
        // Contains.
        engine::Log::SetEcho(false);
        auto& input = engine::Runtime::EmplaceSystem<engine::InputSystem>();
        // The input system owns the source; fingers is a plain pointer for scripting it and must
        // not be used after the runtime is reset.
        fingers = &input.AddSource(std::make_unique<engine::ScriptedInputSource>());
        free = engine::GameObject::Create("FreeLook")->AddComponent<engine::FreeLook>();
    }
    void TearDown() override {
        engine::Runtime::Reset();
        // The axis source is static and not tied to a test's objects, so it is put back for the
        // next test to start from the platform's own.
        engine::AxisInput::ResetSource();
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) engine::Runtime::RunFrame(kStep);
    }
    engine::ScriptedInputSource* fingers = nullptr;
    engine::FreeLook* free = nullptr;
};

TEST_F(TouchRigTest, MobileControlAnswersTheRigsAxesFromTheDragAreaFinger) {
    auto* mobile = engine::GameObject::Create("Rig")->AddComponent<MobileControlForRig>();
    mobile->Cfl = engine::Ref<engine::FreeLook>(free);
    // The component installs itself as the axis source once it has started, which takes a frame.
    Frames(1);
    ASSERT_TRUE(engine::AxisInput::hasCustomSource());

    fingers->PointerDown({100, 100});
    // Separates press and move into two scripted frames, so the second carries a movement of (30,
    // -20). The two frames run below play both.
    fingers->NextFrame();
    fingers->PointerMove({130, 80});
    Frames(2);
    // Off the drag area the finger turns nothing; on it, 30 px / 10 and -20 px / 10.
    EXPECT_FLOAT_EQ(engine::AxisInput::Get("Mouse X"), 0.0f);
    // No frame runs between this call and the reads, so the axis value is worked out when asked
    // for and not stored by an update.
    mobile->DragAreaTouch(1.0f);
    EXPECT_FLOAT_EQ(engine::AxisInput::Get("Mouse X"), 3.0f);
    EXPECT_FLOAT_EQ(engine::AxisInput::Get("Mouse Y"), -2.0f);

    // Leaves only messages logged from here on, so the match below must come from the unknown axis
    // name.
    engine::Log::Clear();
    EXPECT_FLOAT_EQ(engine::AxisInput::Get("Horizontal"), 0.0f);
    EXPECT_TRUE(engine::Log::Contains("Input <Horizontal> not recognyzed."));

    // Gone with its object: the rigs read the platform again.
    engine::Object::Destroy(&mobile->gameObject());
    Frames(1);
    EXPECT_FALSE(engine::AxisInput::hasCustomSource());
}

TEST_F(TouchRigTest, FreeLookRecentresTwoSecondsAfterTheLastTouch) {
    auto* mobile = engine::GameObject::Create("Rig")->AddComponent<MobileControlForRig>();
    mobile->Cfl = engine::Ref<engine::FreeLook>(free);
    fingers->PointerDown({100, 100});
    Frames(3);
    EXPECT_FALSE(free->m_RecenterToTargetHeading.enabled);
    fingers->PointerUp({100, 100});
    Frames(2);
    // Together with the two frames above this is 1.84 s since the release; the 15 frames after it
    // bring 2.14 s, so the switch at 2 s lies between the two checks.
    Frames(90);  // 1.8 s without touch
    EXPECT_FALSE(free->m_RecenterToTargetHeading.enabled);
    Frames(15);
    EXPECT_TRUE(free->m_RecenterToTargetHeading.enabled);

    fingers->PointerDown({100, 100});
    Frames(2);
    ASSERT_FALSE(free->m_RecenterToTargetHeading.enabled);
    // The finger is still down, so disabling the component has to hand recentring back by itself,
    // at once and without a frame.
    mobile->SetEnabled(false);
    EXPECT_TRUE(free->m_RecenterToTargetHeading.enabled);
}

// Horizontal movement drives the Y axis and vertical movement the X axis, in plain pixels: 100 to
// 112 gives 12, 100 to 95 gives -5. Unlike the mobile control there is no division by 10.
TEST_F(TouchRigTest, TouchRotatorFeedsTheFingerIntoTheSwappedAxes) {
    auto* rotator = engine::GameObject::Create("Rotator")->AddComponent<RigTouchRotator>();
    rotator->freeLook = engine::Ref<engine::FreeLook>(free);
    fingers->PointerDown({100, 100});
    fingers->NextFrame();
    fingers->PointerMove({112, 95});
    Frames(2);
    EXPECT_FLOAT_EQ(free->m_YAxis.inputAxisValue, 12.0f);
    EXPECT_FLOAT_EQ(free->m_XAxis.inputAxisValue, -5.0f);
    fingers->PointerUp({112, 95});
    Frames(2);
    EXPECT_FLOAT_EQ(free->m_YAxis.inputAxisValue, 0.0f);
}

// ---- turning markers -----------------------------------------------------------------------------

TEST(MarkerTest, RotateSpinsAHundredDegreesASecondFromItsOwnRotation) {
    engine::Runtime::Reset();
    auto* object = engine::GameObject::Create("Prize");
    // A start other than zero shows that the turning adds to the object's rotation: 10 + 50 = 60
    // degrees.
    object->transform().SetEulerAngles(glm::vec3(0.0f, 10.0f, 0.0f));
    object->AddComponent<Rotate>();
    for (int i = 0; i < 25; ++i) engine::Runtime::RunFrame(kStep);
    // Started and turned in the first frame already: 25 frames of turning.
    EXPECT_NEAR(object->transform().eulerAngles().y, 10.0f + 100.0f * 0.02f * 25.0f, 0.01f);
    engine::Runtime::Reset();
}

TEST(MarkerTest, ArrowTurnsOnlyAboutTheVerticalTowardTheCar) {
    engine::Runtime::Reset();
    auto* car = engine::GameObject::Create("Car");
    car->transform().SetPosition(glm::vec3(5.0f, -2.0f, 5.0f));
    auto* arrow = engine::GameObject::Create("Arrow")->AddComponent<arrowRot>();
    // The car lies at (5, -5, 5) from the arrow. Dropping the height leaves (5, 0, 5), hence a
    // level forward vector and a heading of 45 degrees.
    arrow->transform().SetPosition(glm::vec3(0.0f, 3.0f, 0.0f));
    arrow->carObject = engine::Ref<engine::GameObject>(car);
    arrow->isLookAtCar = true;
    engine::Runtime::RunFrame(kStep);
    engine::Runtime::RunFrame(kStep);
    const glm::vec3 f = arrow->transform().forward();
    EXPECT_NEAR(f.y, 0.0f, 1e-4f);
    EXPECT_NEAR(glm::degrees(std::atan2(f.x, f.z)), 45.0f, 0.01f);
    engine::Runtime::Reset();
}

}  // namespace

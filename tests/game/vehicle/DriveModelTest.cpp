/*
 * Checks the drive model frame by frame: how lever, pedals and steering become torque, brake and
 * angle on the wheels, and when the model is frozen or switched off. Inputs land in flags shared
 * by the level and the drive model, and Frame() carries them to the wheels, so wheel values are
 * read after a frame. StartLevel() has to come before DriveUpTo(), which needs a spawned car.
 * Timed rules, such as the hold after the gas and the delayed switching, are tested on both sides
 * of their one-second limit.
 */
#include "VehicleTestContext.h"

#include "engine/input/Input.h"

#include <cmath>
#include <string>
#include <vector>

namespace {

// Lever positions as Lever() takes them. With the gas held, torque follows the gear's direction:
// positive in D, negative in R, zero in N and P.
constexpr int D = 0;
constexpr int N = 1;
constexpr int R = 2;
constexpr int P = 3;

const std::vector<std::string> kFront{"FrontLeft", "FrontRight"};
const std::vector<std::string> kRear{"RearLeft", "RearRight"};

class DriveModel : public VehicleTestContext {
protected:
    // A level with the Hatch on the flat lot, lever in `lever`, touch controls.
    void StartLevel(int lever = D) {
        // The controller is added before the car, so it is already there when the car starts.
        AddLevel();
        Spawn(0);
        drive->isMobile = true;
        Lever(lever);
    }

    // Drives forward (D) or backward (R) under full gas until the car reaches `target` m/s.
    void DriveUpTo(float target, int lever = D) {
        // Choosing a gear also engages the lever brake, which is why the coasting and brake pedal
        // tests clear level->gearBrake afterwards.
        Lever(lever);
        PressGas();
        for (int i = 0; i < Frames(20.0f) && std::abs(ForwardSpeed()) < target; ++i) Frame();
        ASSERT_GE(std::abs(ForwardSpeed()), target) << "the car never got up to speed";
    }
};

// ---- pulling away ---------------------------------------------------------------------------

struct LaunchCase {
    const char* name;
    int lever;
    float sign;
};

class Launch : public DriveModel, public ::testing::WithParamInterface<LaunchCase> {};

TEST_P(Launch, PullsAwayWithTheLaunchTorqueThenTheEngineTorque) {
    const LaunchCase& c = GetParam();
    StartLevel(c.lever);
    PressGas();
    int launchFrames = 0;
    int engineFrames = 0;
    for (int i = 0; i < Frames(6.0f); ++i) {
        Frame();
        // The frame's speed is read after its physics step.
        const bool launching = drive->speed < WheelDrive::kLaunchSpeed;
        // Below kLaunchSpeed the torque is a fixed launch value that ignores the engine figures;
        // from that speed on it is maxTorque times extraTorque. Reverse uses the same sizes with
        // the sign turned.
        const float expected = launching ? WheelDrive::kLaunchTorque : drive->maxTorque * drive->extraTorque;
        ASSERT_FLOAT_EQ(drive->torque, c.sign * expected)
            << "frame " << i << " at " << drive->speed << " m/s";
        (launching ? launchFrames : engineFrames)++;
        // The torque reaches the driven (rear) wheels only.
        ASSERT_FLOAT_EQ(Wheel("RearLeft")->motorTorque, drive->torque);
        ASSERT_FLOAT_EQ(Wheel("FrontLeft")->motorTorque, 0.0f);
    }
    EXPECT_GT(launchFrames, 0);
    EXPECT_GT(engineFrames, launchFrames);
    EXPECT_GT(c.sign * ForwardSpeed(), 3.0f) << "six seconds of gas move the car the lever's way";
}

INSTANTIATE_TEST_SUITE_P(WheelDrive, Launch,
                         ::testing::Values(LaunchCase{"Forward", D, 1.0f}, LaunchCase{"Reverse", R, -1.0f}),
                         [](const auto& info) { return std::string(info.param.name); });

class NoLaunch : public DriveModel, public ::testing::WithParamInterface<int> {};

TEST_P(NoLaunch, NeutralAndParkGetNoLaunchTorque) {
    StartLevel(GetParam());
    PressGas();
    Frame();
    EXPECT_FLOAT_EQ(drive->torque, 0.0f) << "gas input follows the drive direction, 0 in N and P";
    EXPECT_LT(glm::length(body->velocity()), 0.05f);
}

INSTANTIATE_TEST_SUITE_P(WheelDrive, NoLaunch, ::testing::Values(N, P), [](const auto& info) {
    return info.param == N ? std::string("Neutral") : std::string("Park");
});

// ---- letting go of the gas --------------------------------------------------------------------

TEST_F(DriveModel, ReleasedGasInDriveCoastsWithoutBraking) {
    StartLevel(D);
    DriveUpTo(4.0f);
    ReleaseGas();
    level->gearBrake = false;  // the lever brake of the shift to D has long let go
    const float before = ForwardSpeed();
    for (int i = 0; i < Frames(1.0f); ++i) {
        Frame();
        ASSERT_FLOAT_EQ(drive->torque, 0.0f) << "frame " << i << " of the hold";
        ASSERT_FLOAT_EQ(drive->handBrake, 0.0f);
        ASSERT_FLOAT_EQ(Wheel("RearLeft")->brakeTorque, 0.0f);
    }
    const float afterHold = ForwardSpeed();
    // From 4.0 m/s this asks for more than 3.4 m/s after the one-second hold, and the later check
    // for more than 0.7 of what is left, about 2.4 m/s from 3.4, after two more seconds.
    EXPECT_GT(afterHold, before * 0.85f) << "rolling resistance and air only";
    Run(2.0f);
    EXPECT_FLOAT_EQ(drive->torque, 0.0f);
    // With no pedal held, the end of the hold changes nothing. In the next test the pedal is still
    // held, and there the engine pulls again.
    EXPECT_EQ(drive->gasinput, 0);
    EXPECT_GT(ForwardSpeed(), afterHold * 0.7f) << "still rolling after the hold ran out";
    EXPECT_FALSE(drive->stopLight->activeSelf());
}

TEST_F(DriveModel, GasHeldAgainAfterTheHoldTakesOverWithoutAPress) {
    // The level pedal still reads as held while the drive model's press was cleared (a second
    // finger on the pedal): once the hold runs out the engine pulls again.
    StartLevel(D);
    DriveUpTo(2.0f);
    // Only the drive model's press is cleared. ReleaseGas() is not called, so the level still sees
    // its pedal held.
    drive->isPressedGas = false;
    drive->gasinput = 0;
    // Half a second lies inside the one-second hold; the further 0.6 s makes 1.1 s, just past it.
    Run(0.5f);
    EXPECT_FLOAT_EQ(drive->torque, 0.0f);
    Run(0.6f);
    EXPECT_FLOAT_EQ(drive->torque, drive->maxTorque);
    EXPECT_EQ(drive->gasinput, 1);
}

// ---- the lever brake ---------------------------------------------------------------------------

class GearBrake : public DriveModel, public ::testing::WithParamInterface<LaunchCase> {};

TEST_P(GearBrake, BrakesTheRearWheelsUntilTheCarIsNearlyStillThenLetsGo) {
    const LaunchCase& c = GetParam();
    StartLevel(c.lever);
    DriveUpTo(3.0f, c.lever);
    ReleaseGas();
    Lever(c.lever);  // the same gear chosen again while rolling: the lever brake engages
    bool released = false;
    for (int i = 0; i < Frames(5.0f) && !released; ++i) {
        Frame();
        // Speed is read after the frame and is positive in reverse too, so the frame that first
        // falls to kGearBrakeRelease or below already counts as the release, whichever way the car
        // rolls.
        if (drive->speed > WheelDrive::kGearBrakeRelease) {
            ASSERT_FLOAT_EQ(drive->handBrake, drive->brakeTorque) << "at " << drive->speed << " m/s";
            ASSERT_FLOAT_EQ(Wheel("RearRight")->brakeTorque, drive->brakeTorque);
            ASSERT_FLOAT_EQ(Wheel("FrontRight")->brakeTorque, 0.0f);
            ASSERT_TRUE(drive->stopLight->activeSelf());
        } else {
            released = true;
        }
    }
    ASSERT_TRUE(released) << "the car never slowed to the release speed";
    EXPECT_FALSE(level->gearBrake);
    EXPECT_FLOAT_EQ(drive->handBrake, 0.0f);
    // The flag and handBrake are clear in the release frame itself. The stop light and the wheel
    // are checked after one more frame, which passes the cleared value on.
    Frame();
    EXPECT_FALSE(drive->stopLight->activeSelf());
    EXPECT_FLOAT_EQ(Wheel("RearRight")->brakeTorque, 0.0f);
}

INSTANTIATE_TEST_SUITE_P(WheelDrive, GearBrake,
                         ::testing::Values(LaunchCase{"Drive", D, 1.0f}, LaunchCase{"Reverse", R, -1.0f}),
                         [](const auto& info) { return std::string(info.param.name); });

// ---- neutral, park and the brake pedal -------------------------------------------------------

TEST_F(DriveModel, NeutralAfterTheFirstGasCreepsWithHalfANewtonMetre) {
    StartLevel(D);
    DriveUpTo(1.0f);
    ReleaseGas();
    Lever(N);
    Run(0.1f);
    // NoLaunch expects zero in neutral with the gas held from the start. Once the car has driven
    // and the gas is released, neutral gives this small constant torque to the driven wheels
    // instead.
    EXPECT_FLOAT_EQ(drive->torque, WheelDrive::kNeutralCreepTorque);
    EXPECT_FLOAT_EQ(Wheel("RearLeft")->motorTorque, WheelDrive::kNeutralCreepTorque);
    EXPECT_FLOAT_EQ(Wheel("FrontLeft")->motorTorque, 0.0f);
    EXPECT_FLOAT_EQ(drive->handBrake, 0.0f);
}

TEST_F(DriveModel, BrakePedalDoublesTheGripAndBrakesOnlyTheRearWheels) {
    StartLevel(D);
    DriveUpTo(3.0f);
    ReleaseGas();
    // Clears the lever brake so that the braking seen below comes from the pedal.
    level->gearBrake = false;
    PressBrake();
    Frame();
    for (const std::string& name : kRear)
        EXPECT_FLOAT_EQ(Wheel(name)->brakeTorque, drive->brakeTorque) << name;
    for (const std::string& name : kFront) EXPECT_FLOAT_EQ(Wheel(name)->brakeTorque, 0.0f) << name;
    // The grip changes on all four wheels although only the rear pair brakes. It applies to
    // rolling and sideways friction alike, and the rear wheel checked below is back at 1.0 one
    // frame after the pedal is up.
    for (const char* name : {"FrontLeft", "FrontRight", "RearLeft", "RearRight"}) {
        EXPECT_FLOAT_EQ(Wheel(name)->forwardFriction.stiffness, WheelDrive::kBrakingStiffness) << name;
        EXPECT_FLOAT_EQ(Wheel(name)->sidewaysFriction.stiffness, WheelDrive::kBrakingStiffness) << name;
    }
    EXPECT_TRUE(drive->stopLight->activeSelf());
    Run(3.0f);
    EXPECT_LT(std::abs(ForwardSpeed()), 0.05f) << "the brake stops the car";

    ReleaseBrake();
    Frame();
    EXPECT_FLOAT_EQ(Wheel("RearLeft")->forwardFriction.stiffness, 1.0f);
    EXPECT_FLOAT_EQ(Wheel("RearLeft")->sidewaysFriction.stiffness, 1.0f);
    EXPECT_FALSE(drive->stopLight->activeSelf());
}

TEST_F(DriveModel, BrakePedalStopsTheCarFromTenMetresASecondWithinAFewMetres) {
    StartLevel(D);
    DriveUpTo(10.0f);
    ReleaseGas();
    level->gearBrake = false;
    PressBrake();
    const glm::vec3 from = vehicle->transform().position();
    Run(5.0f);
    const float distance = glm::length(vehicle->transform().position() - from);
    EXPECT_LT(std::abs(ForwardSpeed()), 0.05f);
    // Rear brakes only, on doubled grip: a locked rear axle carries under half the car's weight.
    EXPECT_GT(distance, 4.0f) << "stopped faster than the tyres allow";
    // By v * v / (2 * d) from 10 m/s, the limits of 4 m and 10 m allow a mean deceleration between
    // 12.5 and 5 metres per second squared.
    EXPECT_LT(distance, 10.0f) << "stopping distance " << distance << " m";
    RecordProperty("stopping_distance_m", std::to_string(distance));
}

TEST_F(DriveModel, ReverseLightsTheBackLightAndHoldsTheCameraStill) {
    StartLevel(D);
    EXPECT_FALSE(drive->backLight->activeSelf());
    EXPECT_TRUE(level->cameraManager.isReCenteringEnabled());
    Lever(R);
    Frame();
    EXPECT_TRUE(drive->backLight->activeSelf());
    EXPECT_FALSE(level->cameraManager.isReCenteringEnabled()) << "no swinging round to the car's heading";
    Lever(N);
    Frame();
    EXPECT_FALSE(drive->backLight->activeSelf());
    EXPECT_TRUE(level->cameraManager.isReCenteringEnabled());
}

struct SlopeCase {
    const char* name;
    float yaw;  // 0 faces uphill
};

class ParkOnSlope : public DriveModel, public ::testing::WithParamInterface<SlopeCase> {};

TEST_P(ParkOnSlope, ParkHoldsTheCarOnATenPercentSlope) {
    // A ten percent slope rises 1 m in 10 m, which is atan(0.1) or about 5.7 degrees. The pitch is
    // negative because that turns +z uphill.
    const float pitch = -glm::degrees(std::atan(0.1f));
    DrivingLot::AddSlope(*scene, 10.0f, glm::vec3(0.0f, 0.0f, 20.0f), 10.0f, 40.0f, 5.0f);
    AddLevel();
    const glm::quat slope = engine::Quaternion::Euler(pitch, 0.0f, 0.0f);
    // The start is 20 m along the tilted surface from the point at z = 20. Without the rotation it
    // would lie about 2 m under the surface.
    Spawn(0, glm::vec3(0.0f, 0.0f, 20.0f) + slope * glm::vec3(0.0f, 0.0f, 20.0f), GetParam().yaw, slope);
    drive->isMobile = true;
    Lever(P);
    // No gas is pressed here, so the body is freed by hand. Left kinematic it would not slide on
    // any slope, and the test would prove nothing about the brake.
    body->SetKinematic(false);
    Run(1.5f);  // settle on the springs
    const glm::vec3 start = Position();
    Run(10.0f);
    EXPECT_LT(glm::length(Position() - start), 0.01f);
    EXPECT_FLOAT_EQ(drive->handBrake, drive->brakeTorque);
    EXPECT_FLOAT_EQ(Wheel("RearLeft")->brakeTorque, drive->brakeTorque);
    EXPECT_FLOAT_EQ(Wheel("RearLeft")->forwardFriction.stiffness, 1.0f) << "park keeps normal grip";
    EXPECT_TRUE(drive->stopLight->activeSelf());
}

INSTANTIATE_TEST_SUITE_P(WheelDrive, ParkOnSlope,
                         ::testing::Values(SlopeCase{"Uphill", 0.0f}, SlopeCase{"Downhill", 180.0f}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(DriveModel, ParkBrakesEvenWhenSomethingClearedTheBrake) {
    StartLevel(P);
    drive->frenKes();
    Frame();  // the park step puts the brake back for the next frame
    EXPECT_FLOAT_EQ(drive->handBrake, drive->brakeTorque);
    // handBrake is back after the first frame, but too late for the wheels in that frame, so they
    // are checked after a second one.
    Frame();
    EXPECT_FLOAT_EQ(Wheel("RearRight")->brakeTorque, drive->brakeTorque);
}

// ---- which wheels are driven ------------------------------------------------------------------

struct AxleCase {
    const char* name;
    DriveType type;
    bool front;   // front wheels driven
    bool middle;  // the wheel at z = 0 driven
    bool rear;
};

class DrivenAxles : public DriveModel, public ::testing::WithParamInterface<AxleCase> {};

TEST_P(DrivenAxles, TorqueSteeringAndBrakeReachOnlyTheirWheels) {
    const AxleCase& c = GetParam();
    AddLevel();
    // A wheel right on the root's cross axis, added before the car starts and collects its wheels.
    const Car car = Catalogue().cars[0];
    vehicle =
        engine::Resources::Instantiate("CarPrefabs/" + car.carName, glm::vec3(0.0f), glm::quat(1, 0, 0, 0));
    engine::GameObject* middle = vehicle->AddChild("Middle");
    middle->layer = vehicle->layer;
    middle->transform().SetLocalPosition(glm::vec3(0.0f, 0.45f, 0.0f));
    auto* middleWheel = middle->AddComponent<engine::WheelCollider>();
    middleWheel->radius = 0.3f;
    drive = vehicle->GetComponent<WheelDrive>();
    body = vehicle->GetComponent<engine::Rigidbody>();
    drive->driveType = c.type;
    drive->maxTorque = 400.0f;
    drive->brakeTorque = 1500.0f;
    drive->isMobile = true;
    // The first frame starts the car and collects its wheels, so the middle wheel has to be in
    // place before it.
    Frame();
    Lever(D);
    PressGas();
    // Comes after PressGas() and keeps the car at standstill, so the torque stays at its launch
    // value.
    body->SetKinematic(true);  // only the wheel inputs matter here
    drive->angleinput = 20.0f;
    Run(1.0f);
    PressBrake();
    // Cleared by hand so that the value read after the frame must have been computed in it, with
    // gas and brake both held.
    drive->torque = 0.0f;
    Frame();
    const float torque = drive->torque;
    // With the brake on, the torque is what the gas gives: launch torque at standstill.
    ASSERT_FLOAT_EQ(torque, WheelDrive::kLaunchTorque);
    for (const std::string& name : kFront) {
        EXPECT_FLOAT_EQ(Wheel(name)->motorTorque, c.front ? torque : 0.0f) << name;
        EXPECT_NEAR(Wheel(name)->steerAngle, drive->angle, 1e-4f) << name;
        EXPECT_FLOAT_EQ(Wheel(name)->brakeTorque, 0.0f) << name;
    }
    for (const std::string& name : kRear) {
        EXPECT_FLOAT_EQ(Wheel(name)->motorTorque, c.rear ? torque : 0.0f) << name;
        EXPECT_FLOAT_EQ(Wheel(name)->steerAngle, 0.0f) << name;
        EXPECT_FLOAT_EQ(Wheel(name)->brakeTorque, drive->brakeTorque) << name;
    }
    EXPECT_FLOAT_EQ(middleWheel->motorTorque, c.middle ? torque : 0.0f);
    EXPECT_FLOAT_EQ(middleWheel->steerAngle, 0.0f) << "a wheel at z = 0 is not steered";
    EXPECT_FLOAT_EQ(middleWheel->brakeTorque, 0.0f) << "nor braked";
    // One second of easing at a rate of 4 closes about 98 percent of the gap, so the angle is near
    // 19.6 of the 20 degrees asked for.
    EXPECT_GT(drive->angle, 15.0f);
}

// A wheel at z = 0 counts with the front for torque, so front-wheel drive turns it and rear-wheel
// drive does not. For steering and braking it belongs to neither end: it is not steered like the
// front pair nor braked like the rear.
INSTANTIATE_TEST_SUITE_P(
    WheelDrive, DrivenAxles,
    ::testing::Values(AxleCase{"RearWheelDrive", DriveType::RearWheelDrive, false, false, true},
                      AxleCase{"FrontWheelDrive", DriveType::FrontWheelDrive, true, true, false},
                      AxleCase{"AllWheelDrive", DriveType::AllWheelDrive, true, true, true}),
    [](const auto& info) { return std::string(info.param.name); });

// ---- steering ---------------------------------------------------------------------------------

TEST_F(DriveModel, TouchSteeringEasesTowardsTheTarget) {
    StartLevel(D);
    drive->sag();
    Frame();
    // A frame closes 4 * kFrame of the gap to the target. From 0, with a 30 degree limit and a
    // frame of 1/60 s, the first step would be 2 degrees.
    EXPECT_NEAR(drive->angle, drive->maxAngle * 4.0f * kFrame, 1e-4f);
    Run(2.0f);
    EXPECT_NEAR(drive->angle, drive->maxAngle, 0.01f);
    drive->sol();
    Frame();
    EXPECT_LT(drive->angle, drive->maxAngle);
    EXPECT_GT(drive->angle, 0.0f) << "still eased, not jumped";
}

TEST_F(DriveModel, KeyboardSteersDrivesAndBrakesStraightFromTheAxes) {
    StartLevel(D);
    drive->isMobile = false;
    body->SetKinematic(false);
    keys->KeyDown(engine::KeyCode::RightArrow);
    keys->KeyDown(engine::KeyCode::UpArrow);
    for (int i = 0; i < 10; ++i) {
        Frame();
        // Compared with the axis as read after the same frame, so easing on top of it, as touch
        // steering has, would fail here.
        ASSERT_FLOAT_EQ(drive->angle, drive->maxAngle * engine::Input::GetAxis("Horizontal"))
            << "frame " << i;
        ASSERT_FLOAT_EQ(drive->torque,
                        drive->maxTorque * engine::Input::GetAxis("Vertical") * drive->extraTorque);
        ASSERT_FLOAT_EQ(Wheel("FrontLeft")->steerAngle, drive->angle);
    }
    EXPECT_GT(drive->angle, 0.0f);
    EXPECT_FLOAT_EQ(drive->handBrake, 0.0f);
    keys->KeyDown(engine::KeyCode::Space);
    Frame();
    EXPECT_FLOAT_EQ(drive->handBrake, drive->brakeTorque);
    EXPECT_FLOAT_EQ(Wheel("RearLeft")->brakeTorque, drive->brakeTorque);
    keys->KeyUp(engine::KeyCode::Space);
    Frame();
    EXPECT_FLOAT_EQ(drive->handBrake, 0.0f);
}

TEST_F(DriveModel, KeyboardIsIgnoredOnceTheCarIsFrozen) {
    StartLevel(D);
    drive->isMobile = false;
    keys->KeyDown(engine::KeyCode::LeftArrow);
    // Builds up a left steering angle first, so that the opposite key pressed after the freeze
    // would show if it still got through.
    Run(0.2f);
    drive->OnGameFinished();
    const float angle = drive->angle;
    const float torque = drive->torque;
    keys->KeyUp(engine::KeyCode::LeftArrow);
    keys->KeyDown(engine::KeyCode::RightArrow);
    keys->KeyDown(engine::KeyCode::UpArrow);
    keys->KeyDown(engine::KeyCode::Space);
    Run(0.5f);
    EXPECT_FLOAT_EQ(drive->angle, angle);
    EXPECT_FLOAT_EQ(drive->torque, torque);
    EXPECT_FLOAT_EQ(drive->handBrake, 0.0f);
}

// ---- freeze and release -----------------------------------------------------------------------

TEST_F(DriveModel, FinishedFreezesAtOnceAndSwitchesOffASecondLater) {
    StartLevel(D);
    DriveUpTo(3.0f);
    level->carArrowObject->SetActive(true);
    drive->OnGameFinished();
    EXPECT_TRUE(body->isKinematic());
    EXPECT_EQ(drive->gasinput, 0);
    EXPECT_TRUE(drive->isFinishedGame);
    EXPECT_FALSE(level->carArrowObject->activeSelf());
    const glm::vec3 at = Position();
    // The switch-off comes one second after the freeze: 0.9 s is just before it and 1.1 s in total
    // just after. The switch-on after the release below is checked with the same two steps.
    Run(0.9f);
    EXPECT_TRUE(drive->isEnabled());
    EXPECT_LT(glm::length(Position() - at), 0.01f) << "a frozen car stays put";
    Run(0.2f);
    EXPECT_FALSE(drive->isEnabled());

    // Released with the gas still held: the car waits, at rest, for its drive model.
    drive->OnGameRetry();
    EXPECT_FALSE(body->isKinematic());
    EXPECT_FALSE(drive->isFinishedGame);
    Run(0.9f);
    EXPECT_FALSE(drive->isEnabled());
    EXPECT_LT(glm::length(body->velocity()), 0.05f) << "a switched-off drive model pulls nothing";
    Run(0.2f);
    EXPECT_TRUE(drive->isEnabled());
    Run(1.0f);
    EXPECT_GT(ForwardSpeed(), 0.5f) << "and drives again once switched on";
}

TEST_F(DriveModel, AReleaseCancelsTheSwitchOffOfAnEarlierFreeze) {
    StartLevel(D);
    drive->OnGameFinished();
    Run(0.4f);
    drive->OnGameRetry();
    // This is 1.2 s after the freeze but only 0.8 s after the release, so a switch-off still
    // pending would have struck. The extra second below goes past the release's own switch-on too.
    Run(0.8f);  // past the second after the freeze
    EXPECT_TRUE(drive->isEnabled()) << "the released car kept its drive model";
    Run(1.0f);
    EXPECT_TRUE(drive->isEnabled());
    EXPECT_FALSE(drive->isFinishedGame);
}

TEST_F(DriveModel, AFreezeCancelsTheSwitchOnOfAnEarlierRelease) {
    StartLevel(D);
    drive->OnGameFinished();
    Run(1.2f);
    ASSERT_FALSE(drive->isEnabled());
    drive->OnGameRetry();
    Run(0.3f);
    drive->OnGameFinished();  // frozen again before the release switched the drive model on
    // In total 1.1 s after the release but only 0.8 s after the second freeze, whose own
    // switch-off is not due yet. The model is therefore off because the switch-on was cancelled,
    // not because it came on and was switched off again.
    Run(0.8f);                // past the release's second
    EXPECT_FALSE(drive->isEnabled()) << "a frozen car's drive model stays off";
    EXPECT_TRUE(drive->isFinishedGame);
}

// ---- showroom and the menu scene --------------------------------------------------------------

class Showroom : public DriveModel, public ::testing::WithParamInterface<bool> {};

TEST_P(Showroom, ShowroomCarsOnlyPoseTheirWheelsAndStandStill) {
    const bool touch = GetParam();
    engine::PlayerPrefs::SetFloat("EngineTorqueHatch", 300.0f);
    // The car is created inside the menu scene, where no level controller is added, so it comes up
    // with isMenu set and gameManagement empty. The control type is chosen there as well.
    engine::SceneManager::RegisterScene("MainMenu", [this, touch](engine::Scene& menu) {
        DrivingLot::AddGround(menu, glm::vec3(0.0f), glm::vec2(20.0f, 20.0f));
        vehicle = engine::Resources::Instantiate("CarPrefabs/Hatch", glm::vec3(0.0f), glm::quat(1, 0, 0, 0));
        vehicle->GetComponent<WheelDrive>()->isMobile = touch;
    });
    engine::SceneManager::LoadScene("MainMenu");
    Run(0.1f);
    drive = vehicle->GetComponent<WheelDrive>();
    drive->GetCarTechnicValues("Hatch");
    keys->KeyDown(engine::KeyCode::LeftArrow);
    Run(1.0f);
    EXPECT_TRUE(drive->isMenu);
    EXPECT_FALSE(drive->gameManagement);
    for (const std::string& name : kFront) {
        EXPECT_FLOAT_EQ(Wheel(name)->steerAngle, WheelDrive::kShowroomSteer) << name;
        EXPECT_FLOAT_EQ(Wheel(name)->brakeTorque, 0.0f) << name;
    }
    for (const std::string& name : kRear) {
        EXPECT_FLOAT_EQ(Wheel(name)->brakeTorque, WheelDrive::kShowroomBrake) << name;
        // The engine torque does reach the rear wheels; the car stands still because
        // kShowroomBrake holds them against it.
        EXPECT_FLOAT_EQ(Wheel(name)->motorTorque, 300.0f) << name << ": the stored engine torque";
    }
    EXPECT_LT(glm::length(vehicle->transform().position()), 0.01f) << "the showroom car stands still";
}

INSTANTIATE_TEST_SUITE_P(WheelDrive, Showroom, ::testing::Bool(), [](const auto& info) {
    return info.param ? std::string("Touch") : std::string("Keyboard");
});

TEST_F(DriveModel, ShowroomReadsTheStoredUpgrades) {
    StartLevel(D);
    engine::PlayerPrefs::SetInt("SelectedCar", 4);
    engine::PlayerPrefs::SetFloat("BrakeTorqueHatch", 2600.0f);
    engine::PlayerPrefs::SetFloat("EngineTorqueHatch", 420.0f);
    engine::PlayerPrefs::SetFloat("SteerAngleHatch", 41.0f);
    drive->GetCarTechnicValues("Hatch");
    EXPECT_EQ(drive->selectedCarIndex, 4);
    EXPECT_FLOAT_EQ(drive->brakeTorque, 2600.0f);
    // The stored engine and steering values land directly in torque and angle, the live figures,
    // which is why the showroom car above carries 300 on its rear wheels.
    EXPECT_FLOAT_EQ(drive->torque, 420.0f);
    EXPECT_FLOAT_EQ(drive->angle, 41.0f);
}

TEST_F(DriveModel, OldSceneShortcutsOnlyReportTheMissingScenes) {
    StartLevel(D);
    // Neither scene can be loaded here, so both calls end in a log line that names the scene, and
    // the current level stays loaded.
    drive->reset();
    drive->menu();
    Frame();
    EXPECT_TRUE(engine::Log::Contains("'sahne1'"));
    EXPECT_TRUE(engine::Log::Contains("'Menu'"));
    EXPECT_TRUE(vehicle->activeInHierarchy()) << "the level is still there";
}

}  // namespace

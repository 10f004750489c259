/*
 * Checks how a volume tagged "Ramp" changes the drive's torque multiplier. The first test holds a
 * car still at a chosen pitch inside such a volume, then moves it out. The second drives a car
 * over a real ramp and checks that the multiplier reaches the torque and is back at 1 afterwards.
 */
#include "VehicleTestContext.h"

#include "engine/physics/BoxCollider.h"

#include <algorithm>

#include <string>

namespace {

constexpr float kUnchanged = 2.0f;  // a multiplier the ramp never sets

struct PitchCase {
    const char* name;
    float pitch;  // degrees about the car's X axis; negative lifts the nose
    int lever;
    float extraTorque;
};

class RampPitch : public VehicleTestContext, public ::testing::WithParamInterface<PitchCase> {};

TEST_P(RampPitch, TheRampMultiplierFollowsThePitchAndTheLever) {
    const PitchCase& c = GetParam();
    engine::GameObject* volume = engine::GameObject::Create("RampVolume", scene);
    volume->tag = "Ramp";
    auto* box = volume->AddComponent<engine::BoxCollider>();
    box->isTrigger = true;
    // Centred on the origin, the volume reaches 10 m along Z, so the car starts inside it and is
    // well outside once moved to z = 40.
    box->size = glm::vec3(20.0f, 10.0f, 20.0f);
    AddLevel();
    // The car is held still (kinematic) at the pitch to test, inside the volume.
    Spawn(0, glm::vec3(0.0f, 1.0f, 0.0f), 0.0f, engine::Quaternion::Euler(c.pitch, 0.0f, 0.0f));
    Lever(c.lever);
    // Set after the spawn and the lever, so a value of 2 at the check means the ramp code left it
    // alone.
    drive->extraTorque = kUnchanged;
    Run(0.1f);
    EXPECT_TRUE(drive->isCollideWithRamp);
    EXPECT_FLOAT_EQ(drive->extraTorque, c.extraTorque)
        << "pitch read as " << vehicle->transform().localEulerAngles().x;

    vehicle->transform().SetPosition(glm::vec3(0.0f, 1.0f, 40.0f));
    Run(0.1f);
    EXPECT_FALSE(drive->isCollideWithRamp);
    // Leaving resets the multiplier to 1 even where the pitch had left it at 2.
    EXPECT_FLOAT_EQ(drive->extraTorque, 1.0f);
}

// Uphill travel gives 3 and downhill 1, with neutral treated as forward when the nose is up. Pairs
// half a degree either side of a limit pin it down: -4.5 leaves the value alone and -5.5 gives 3.
INSTANTIATE_TEST_SUITE_P(
    WheelDrive, RampPitch,
    ::testing::Values(
        PitchCase{"NoseUpForward", -10.0f, 0, 3.0f}, PitchCase{"NoseUpReverse", -10.0f, 2, 1.0f},
        PitchCase{"NoseDownForward", 10.0f, 0, 1.0f}, PitchCase{"NoseDownReverse", 10.0f, 2, 3.0f},
        PitchCase{"NoseUpInNeutral", -10.0f, 1, 3.0f}, PitchCase{"BarelyNoseUp", -4.5f, 0, kUnchanged},
        PitchCase{"NoseUpJustOver5", -5.5f, 0, 3.0f}, PitchCase{"NoseUpJustUnder60", -59.5f, 0, 3.0f},
        PitchCase{"NoseUpPast60", -60.5f, 0, kUnchanged}, PitchCase{"NoseDownJustUnder50", 49.5f, 2, 3.0f},
        PitchCase{"NoseDownPast50", 50.5f, 2, kUnchanged}, PitchCase{"Level", 0.0f, 2, kUnchanged}),
    [](const auto& info) { return std::string(info.param.name); });

using RampAssist = VehicleTestContext;

TEST_F(RampAssist, ClimbingARampTriplesTheTorqueAndEndsWithIt) {
    DrivingLot::AddRamp(*scene, 10.0f, glm::vec3(0.0f, 0.0f, 8.0f), 5.0f, 1.0f, 6.0f);
    AddLevel();
    Spawn(0);
    drive->isMobile = true;
    Lever(0);
    PressGas();
    bool tripled = false;
    float highest = 0.0f;
    for (int i = 0; i < Frames(12.0f) && Position().z < 30.0f; ++i) {
        Frame();
        highest = std::max(highest, Position().y);
        // Torque is compared only at or above kLaunchSpeed, with the multiplier already at 3. The
        // flag proves that this check ran at least once.
        if (drive->isCollideWithRamp && drive->extraTorque == 3.0f &&
            drive->speed >= WheelDrive::kLaunchSpeed) {
            tripled = true;
            ASSERT_FLOAT_EQ(drive->torque, 3.0f * drive->maxTorque);
        }
    }
    EXPECT_TRUE(tripled) << "never climbed with the ramp multiplier";
    EXPECT_GT(highest, 0.9f) << "the car went up onto the deck";
    // The loop also ends after 12 s, so this confirms that the car got past the ramp before the
    // reset is checked.
    ASSERT_GT(Position().z, 30.0f);
    EXPECT_FALSE(drive->isCollideWithRamp);
    EXPECT_FLOAT_EQ(drive->extraTorque, 1.0f);
    EXPECT_EQ(level->crashCount, 0) << "the ramp is ground, not an obstacle";
}

}  // namespace

#include "PhysicsScene.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <tuple>

namespace {

enum class Facing { Uphill, Downhill, Across };

const char* name(Facing f)
{
    switch (f) {
    case Facing::Uphill: return "Up";
    case Facing::Downhill: return "Down";
    case Facing::Across: return "Across";
    }
    return "";
}

void PrintTo(Facing f, std::ostream* os)
{
    *os << name(f);
}

glm::quat facingRotation(Facing f)
{
    const float yaw = f == Facing::Uphill ? 0.0f : (f == Facing::Downhill ? 180.0f : 90.0f);
    return glm::angleAxis(glm::radians(yaw), glm::vec3(0.0f, 1.0f, 0.0f));
}

// Motion along the ground plane between two positions, m.
float drift(const glm::vec3& from, const glm::vec3& to, const glm::vec3& normal)
{
    const glm::vec3 d = to - from;
    return glm::length(d - normal * glm::dot(d, normal));
}

using HoldCase = std::tuple<float, Facing, float>;   // slope %, facing, friction stiffness

class ParkedOnSlope : public ::testing::TestWithParam<HoldCase> {};

} // namespace

TEST_P(ParkedOnSlope, RearBrakesHoldTheCarWithinACentimetreOverTenSeconds)
{
    const auto [percent, facing, stiffness] = GetParam();
    PhysicsScene scene;
    const glm::quat slope = scene.addSlope(percent);
    const glm::vec3 normal = slope * glm::vec3(0.0f, 1.0f, 0.0f);
    PhysicsScene::Car& car = scene.addCar(glm::vec3(0.0f), slope * facingRotation(facing));
    car.brakeRear(2000.0f);
    car.setStiffness(stiffness);

    scene.run(2.0f);   // settle onto the springs
    const glm::vec3 start = car.position();
    scene.run(10.0f);

    EXPECT_LT(drift(start, car.position(), normal), 0.01f);
    // It stands on its wheels, not on its body.
    EXPECT_EQ(car.groundedWheels(), 4);
    EXPECT_EQ(scene.contactsOf(*car.body), 0);
    EXPECT_TRUE(car.rearLeft().isHolding());
    EXPECT_FALSE(car.frontLeft().isHolding()) << "front wheels carry no brake";
}

INSTANTIATE_TEST_SUITE_P(
    WheelModel, ParkedOnSlope,
    ::testing::Combine(::testing::Values(0.0f, 3.0f, 10.0f, 15.0f),
                       ::testing::Values(Facing::Uphill, Facing::Downhill, Facing::Across),
                       ::testing::Values(1.0f, 2.0f)),
    [](const auto& info) {
        return "Slope" + std::to_string(static_cast<int>(std::get<0>(info.param))) +
               name(std::get<1>(info.param)) + "Stiffness" +
               std::to_string(static_cast<int>(std::get<2>(info.param)));
    });

namespace {

struct BrakeCase {
    const char* name;
    float brake;           // N·m per rear wheel
    float motor;           // N·m per rear wheel, applied after settling with the brake held
    float minUphill;       // m moved up the slope over 5 s (negative: rolled down at least that far)
    float maxUphill;
};

class BrakeOnSlope : public ::testing::TestWithParam<BrakeCase> {};

} // namespace

TEST_P(BrakeOnSlope, HoldsOnlyWhileTheBrakeOutweighsTheDrive)
{
    const BrakeCase& c = GetParam();
    PhysicsScene scene;
    const glm::quat slope = scene.addSlope(10.0f);
    const glm::vec3 uphill = slope * glm::vec3(0.0f, 0.0f, 1.0f);
    PhysicsScene::Car& car = scene.addCar(glm::vec3(0.0f), slope);
    car.brakeRear(2000.0f);
    scene.run(2.0f);

    car.brakeRear(c.brake);
    car.driveRear(c.motor);
    const glm::vec3 start = car.position();
    scene.run(5.0f);
    const float moved = glm::dot(car.position() - start, uphill);
    EXPECT_GE(moved, c.minUphill);
    EXPECT_LE(moved, c.maxUphill);
}

INSTANTIATE_TEST_SUITE_P(
    WheelModel, BrakeOnSlope,
    ::testing::Values(
        BrakeCase{"BrakeOnly", 2000.0f, 0.0f, -0.01f, 0.01f},
        BrakeCase{"BrakeAndLessThrottle", 2000.0f, 300.0f, -0.01f, 0.01f},
        BrakeCase{"BrakeAndReverseThrottle", 2000.0f, -300.0f, -0.01f, 0.01f},
        // More throttle than brake: the car leaves the parked state and climbs.
        BrakeCase{"ThrottleBeatsBrake", 1.0f, 300.0f, 1.0f, 30.0f},
        BrakeCase{"StrongThrottleBeatsBrake", 2000.0f, 2600.0f, 1.0f, 60.0f},
        // Released, it rolls back down: the hold came from the brake, not from the tyres.
        BrakeCase{"Released", 0.0f, 0.0f, -30.0f, -2.0f}),
    [](const auto& info) { return std::string(info.param.name); });

// WheelCollider on a Rigidbody, through the frame loop: the drive model's path to the wheels.
#include "ComponentWorld.h"

#include "engine/physics/MeshCollider.h"

#include "engine/core/Quaternion.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <tuple>

using namespace engine;

namespace {

float Drift(const glm::vec3& from, const glm::vec3& to, const glm::vec3& normal)
{
    const glm::vec3 d = to - from;
    return glm::length(d - normal * glm::dot(d, normal));
}

using SlopeCase = std::tuple<float, float, float>;   // slope %, yaw on it (degrees), stiffness

class ParkedCar : public ComponentWorld, public ::testing::WithParamInterface<SlopeCase> {};

} // namespace

TEST_P(ParkedCar, RearBrakesHoldItOnTheSlopeWithinACentimetre)
{
    const auto [percent, yaw, stiffness] = GetParam();
    const glm::quat slope = SlopeRotation(percent);
    Ground(slope);
    ComponentCar car = ComponentCar::Make(glm::vec3(0.0f), slope * Quaternion::Euler(0, yaw, 0));
    car.Brake(2000.0f);
    car.SetStiffness(stiffness);
    ContactLog* log = LogOn(car.root);
    Run(2.0f);
    const glm::vec3 start = car.position();
    Run(10.0f);

    const glm::vec3 normal = slope * glm::vec3(0, 1, 0);
    EXPECT_LT(Drift(start, car.position(), normal), 0.01f);
    float carried = 0.0f;
    for (WheelCollider* w : car.wheel) {
        EXPECT_TRUE(w->isGrounded());
        EXPECT_EQ(w->attachedRigidbody(), car.body);
        carried += w->sprungMass();
    }
    EXPECT_NEAR(carried, ComponentCar::kMass, 1.0f);
    // On its wheels: the body never touched the ground, and the wheels raise nothing.
    EXPECT_TRUE(log->lines.empty()) << log->lines.front();
}

INSTANTIATE_TEST_SUITE_P(Components, ParkedCar,
                         ::testing::Combine(::testing::Values(10.0f), ::testing::Values(0.0f, 180.0f),
                                            ::testing::Values(1.0f, 2.0f)),
                         [](const auto& info) {
                             return std::string(std::get<1>(info.param) == 0.0f ? "Uphill" : "Downhill") +
                                    "Stiffness" + std::to_string(static_cast<int>(std::get<2>(info.param)));
                         });

TEST_F(ComponentWorld, WheelsDriveSteerAndPoseTheRims)
{
    Ground();
    ComponentCar car = ComponentCar::Make();
    glm::vec3 pose;
    glm::quat turn;
    car.wheel[0]->GetWorldPose(pose, turn);   // before any step: where the wheel object is
    EXPECT_NEAR(glm::length(pose - car.wheel[0]->transform().position()), 0.0f, 1e-5f);
    Run(1.0f);

    for (WheelCollider* w : car.wheel) {
        w->GetWorldPose(pose, turn);
        WheelHit hit;
        ASSERT_TRUE(w->GetGroundHit(hit));
        // The rim's bottom on the ground, within a millimetre.
        EXPECT_NEAR(pose.y - ComponentCar::kWheelRadius, 0.0f, 1e-3f);
        EXPECT_NEAR(hit.point.y, 0.0f, 1e-4f);
    }

    car.wheel[0]->ConfigureVehicleSubsteps(5.0f, 8, 2);
    car.Drive(300.0f);
    Run(4.0f);
    const float speed = car.forwardSpeed();
    EXPECT_GT(speed, 3.0f);
    EXPECT_GT(car.wheel[2]->rpm(), 0.0f);
    // The driven tyre turns a little faster than the car goes.
    const float rim = car.wheel[2]->rpm() * 2.0f * 3.14159265f / 60.0f * ComponentCar::kWheelRadius;
    EXPECT_GE(rim, speed);
    EXPECT_LT(rim, speed * 1.1f);
    EXPECT_NEAR(car.position().x, 0.0f, 0.05f);   // straight on

    car.Steer(20.0f);
    Run(1.0f);
    EXPECT_GT(car.body->angularVelocity().y, 0.1f);   // turning right: clockwise seen from above
    car.wheel[0]->GetWorldPose(pose, turn);
    // The axle does not spin with the rim: it shows the steer.
    const glm::vec3 axle = turn * glm::vec3(1, 0, 0);
    const glm::vec3 carRight = car.root->transform().right();
    EXPECT_NEAR(glm::degrees(std::acos(std::clamp(glm::dot(axle, carRight), -1.0f, 1.0f))), 20.0f, 0.5f);
}

TEST_F(ComponentWorld, CarClimbsAWedgeRampOnItsWheels)
{
    Ground();
    // The Ramp primitive scaled to 4 m wide, 1 m high, 8 m long, from z = 5 to 13.
    GameObject* ramp = GameObject::Create("Ramp");
    ramp->transform().SetPosition(glm::vec3(0, 0.5f, 9));
    ramp->transform().SetLocalScale(glm::vec3(4, 1, 8));
    ramp->AddComponent<MeshCollider>()->points = MeshCollider::Wedge();
    ComponentCar car = ComponentCar::Make();
    ContactLog* log = LogOn(car.root);
    car.Drive(300.0f);
    int frames = 0;
    // Both axles on the slope, and room to roll on while it brakes.
    for (; frames < 500 && car.position().z < 7.5f; ++frames)
        Step();
    ASSERT_LT(frames, 500) << "the car never got onto the ramp";
    car.Drive(0.0f);
    car.Brake(2000.0f);
    Run(2.0f);
    // Standing on the slope, nose up by atan(1/8), on its four wheels, body clear of the ramp.
    EXPECT_NEAR(car.root->transform().forward().y, std::sin(std::atan(1.0f / 8.0f)), 0.01f);
    for (WheelCollider* w : car.wheel) {
        WheelHit hit;
        ASSERT_TRUE(w->GetGroundHit(hit));
        EXPECT_NEAR(glm::dot(hit.normal, glm::normalize(glm::vec3(0, 8, -1))), 1.0f, 1e-4f);
    }
    EXPECT_EQ(log->CountPrefix("Collision"), 0);
}

TEST_F(ComponentWorld, CarFrozenWhileRollingStaysAndResumesFromRest)
{
    const glm::quat slope = SlopeRotation(10.0f);
    Ground(slope);
    ComponentCar car = ComponentCar::Make(glm::vec3(0.0f), slope);
    Run(3.0f);   // rolls back down the slope, nothing braking it
    ASSERT_LT(car.forwardSpeed(), -0.5f);

    car.body->SetKinematic(true);
    car.body->SetVelocity(glm::vec3(0.0f));
    const glm::vec3 frozenAt = car.position();
    Run(2.0f);
    EXPECT_EQ(car.position(), frozenAt);
    for (WheelCollider* w : car.wheel)
        EXPECT_TRUE(w->isGrounded());

    // Released with the brakes on, as the continue does with the lever in P.
    car.Brake(2000.0f);
    car.body->SetKinematic(false);
    EXPECT_EQ(car.body->velocity(), glm::vec3(0.0f));
    Run(0.5f);
    const glm::vec3 settled = car.position();
    EXPECT_LT(glm::length(settled - frozenAt), 0.02f);
    Run(5.0f);
    EXPECT_LT(Drift(settled, car.position(), slope * glm::vec3(0, 1, 0)), 0.01f);
}

TEST_F(ComponentWorld, WheelLeavingTheCarGivesTheOthersItsLoad)
{
    Ground();
    ComponentCar car = ComponentCar::Make();
    Run(1.0f);
    Object::Destroy(&car.wheel[3]->gameObject());
    Run(0.5f);
    float carried = 0.0f;
    for (int i = 0; i < 3; ++i) {
        EXPECT_TRUE(car.wheel[i]->isGrounded());
        carried += car.wheel[i]->sprungMass();
    }
    EXPECT_NEAR(carried, ComponentCar::kMass, 1.0f);
}

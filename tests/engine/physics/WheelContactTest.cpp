/*
 * Puts a four-wheeled car into small Bullet scenes and compares what its wheels report with values
 * worked out by hand. Each test builds its own PhysicsScene, adds a car and usually some ground,
 * changes wheel settings, steps the simulation and then reads pose, ground hit, spin or sub-step
 * count. Where the car must first sink onto its springs, a settling run comes before the readings.
 * The parameterized tests take their cases from an enum or small structs, whose names also become
 * the test names.
 */
#include "PhysicsScene.h"

#include "engine/physics/BulletConvert.h"
#include "engine/physics/WheelHit.h"

#include <gtest/gtest.h>

#include <cmath>
#include <ostream>
#include <string>

using engine::WheelHit;
using engine::WheelModel;

namespace {

// Height of the visible wheel's lowest point above y = 0, m.
float wheelBottom(const WheelModel& w)
{
    glm::vec3 position;
    glm::quat rotation;
    w.GetWorldPose(position, rotation);
    return position.y - w.radius;
}

// What the thin box under the car is in one run. The Solid one should carry the wheels. Rays
// should pass through the other three, each for its own reason: it is a trigger, its layer does
// not collide with the car's, or it is listed as part of the car.
enum class Slab { Trigger, Solid, OtherLayer, OwnPart };

std::string slabName(Slab s)
{
    switch (s) {
    case Slab::Trigger: return "Trigger";
    case Slab::Solid: return "Solid";
    case Slab::OtherLayer: return "OtherLayer";
    case Slab::OwnPart: return "OwnPart";
    }
    return "";
}

void PrintTo(Slab s, std::ostream* os)
{
    *os << slabName(s);
}

class SlabUnderCar : public ::testing::TestWithParam<Slab> {};

} // namespace

TEST_P(SlabUnderCar, WheelsStandOnWhatTheirRaysMayHit)
{
    const Slab kind = GetParam();
    PhysicsScene scene;
    engine::PhysicsWorld& world = scene.world();
    ASSERT_TRUE(world.setLayerName(8, "Player"));
    ASSERT_TRUE(world.setLayerName(9, "Sensor"));
    world.setLayersCollide(8, 9, false);
    btRigidBody* ground = scene.addGround();
    const float thickness = 0.05f;
    // The sizes are half extents: centred at thickness / 2, the box spans y = 0 to 0.05 and lies
    // right on the ground.
    btRigidBody* slab = scene.addBox(glm::vec3(3.0f, thickness / 2.0f, 4.0f),
                                     glm::vec3(0.0f, thickness / 2.0f, 0.0f), 0.0f,
                                     kind == Slab::OtherLayer ? 9 : 0);
    engine::PhysicsWorld::setTrigger(*slab, kind == Slab::Trigger);
    PhysicsScene::Car& car = scene.addCar(glm::vec3(0.0f), glm::quat(1, 0, 0, 0), 8);
    if (kind == Slab::OwnPart)
        car.wheels->ignoreInRays(*slab);
    scene.run(3.0f);

    const bool onSlab = kind == Slab::Solid;
    const float surface = onSlab ? thickness : 0.0f;
    ASSERT_EQ(car.groundedWheels(), 4);
    for (const WheelModel* w : car.wheel) {
        WheelHit hit;
        ASSERT_TRUE(w->GetGroundHit(hit));
        EXPECT_EQ(hit.collider, onSlab ? static_cast<btCollisionObject*>(slab) : ground);
        EXPECT_NEAR(hit.point.y, surface, 1e-5f);
        EXPECT_NEAR(wheelBottom(*w), surface, 1e-3f) << "the visible wheel floats or sinks";
    }
    // The 0.01 m tolerance is a fifth of the slab's thickness, so a car standing on the wrong
    // surface cannot pass.
    EXPECT_NEAR(car.position().y, PhysicsScene::kRideHeight + surface, 0.01f);
}

INSTANTIATE_TEST_SUITE_P(WheelModel, SlabUnderCar,
                         ::testing::Values(Slab::Trigger, Slab::Solid, Slab::OtherLayer, Slab::OwnPart),
                         [](const auto& info) { return slabName(info.param); });

namespace {

// One car set-up and the slope it is parked on. The axle positions are signed, so frontAxle -
// rearAxle is the wheelbase, 2.6 m in all the cases below.
struct RestCase {
    const char* name;
    float spring;      // N/m
    // Share of the suspension travel that is compressed at rest: 0.7 leaves 0.3 of
    // suspensionDistance between hardpoint and wheel centre.
    float target;      // 0..1
    float frontAxle;   // m ahead of the centre of mass
    float rearAxle;
    float slope;       // %
};

void PrintTo(const RestCase& c, std::ostream* os)
{
    *os << c.name;
}

class SuspensionAtRest : public ::testing::TestWithParam<RestCase> {};

} // namespace

TEST_P(SuspensionAtRest, EveryWheelSitsAtItsTargetAndCarriesItsShare)
{
    const RestCase& c = GetParam();
    PhysicsScene scene;
    const glm::quat slope = scene.addSlope(c.slope);
    PhysicsScene::Car& car = scene.addCar(glm::vec3(0.0f), slope, 0, c.frontAxle, c.rearAxle);
    for (WheelModel* w : car.wheel) {
        w->suspensionSpring.spring = c.spring;
        w->suspensionSpring.targetPosition = c.target;
    }
    car.brakeRear(2000.0f);
    scene.run(4.0f);

    const glm::vec3 up = engine::toGlm(car.body->getWorldTransform().getBasis().getColumn(1));
    const glm::vec3 normal = slope * glm::vec3(0.0f, 1.0f, 0.0f);
    // normal.y is the cosine of the slope angle: at 10 % it is 0.995, so g becomes 9.76.
    const float g = 9.81f * normal.y;   // weight per kg across the slope
    // Held against the slope at its wheels, the body's weight tips onto the downhill (rear) axle
    // by M·g·sin·h / wheelbase; on level ground each wheel carries exactly its sprung mass.
    const float shift = PhysicsScene::kMass * 9.81f * std::sin(std::atan(c.slope / 100.0f)) *
                        PhysicsScene::kRideHeight / (c.frontAxle - c.rearAxle) / 2.0f;
    float load = 0.0f;
    float meanLength = 0.0f;
    for (int i = 0; i < 4; ++i) {
        const WheelModel* w = car.wheel[i];
        glm::vec3 position;
        glm::quat rotation;
        w->GetWorldPose(position, rotation);
        const glm::vec3 hardpoint =
            engine::toGlm(car.body->getWorldTransform() * engine::toBullet(w->center));
        // Measured along the body's own up axis rather than world y, so a tilted car still gives
        // its true spring length.
        const float length = glm::dot(hardpoint - position, up);
        meanLength += length / 4.0f;
        // On a slope the load shift stretches the front springs and squeezes the rear ones, so
        // single lengths miss the target and the mean is checked instead, after the loop.
        if (c.slope == 0.0f) {
            EXPECT_NEAR(length, (1.0f - c.target) * w->suspensionDistance, 1e-3f) << "wheel " << i;
        }
        WheelHit hit;
        ASSERT_TRUE(w->GetGroundHit(hit));
        const float share = w->sprungMass() * g + (i < 2 ? -shift : shift);
        EXPECT_NEAR(hit.force, share, 0.02f * share) << "wheel " << i;
        EXPECT_NEAR(glm::dot(hit.normal, normal), 1.0f, 1e-5f);
        load += hit.force;
    }
    // The shift takes from one axle what it gives the other, and all four springs share one rate,
    // so it cancels out in the mean.
    EXPECT_NEAR(meanLength, (1.0f - c.target) * car.wheel[0]->suspensionDistance, 1e-3f);
    EXPECT_NEAR(load, PhysicsScene::kMass * g, 0.005f * load);
    if (c.slope == 0.0f) {
        EXPECT_GT(glm::dot(up, normal), std::cos(glm::radians(0.1f))) << "the body leans on its springs";
    }
}

// Soft and Stiff differ fourfold in rate but share a target, so both must rest at the same length.
// The last two shift the axles about the centre of mass, so front and rear wheels carry different
// loads.
INSTANTIATE_TEST_SUITE_P(
    WheelModel, SuspensionAtRest,
    ::testing::Values(RestCase{"Soft", 20000.0f, 0.5f, 1.3f, -1.3f, 0.0f},
                      RestCase{"Stiff", 80000.0f, 0.5f, 1.3f, -1.3f, 0.0f},
                      RestCase{"HighTarget", 35000.0f, 0.7f, 1.3f, -1.3f, 0.0f},
                      RestCase{"LowTarget", 35000.0f, 0.3f, 1.3f, -1.3f, 0.0f},
                      RestCase{"NoseHeavy", 35000.0f, 0.5f, 1.0f, -1.6f, 0.0f},
                      RestCase{"TailHeavyOnSlope", 35000.0f, 0.5f, 1.7f, -0.9f, 10.0f}),
    [](const auto& info) { return std::string(info.param.name); });

namespace {

struct SubstepCase {
    const char* name;
    float speed;             // m/s of the chassis before the step
    bool configure;          // through a wheel: (2 m/s, 3 below, 2 above)
    int expected;
};

void PrintTo(const SubstepCase& c, std::ostream* os)
{
    *os << c.name;
}

class Substeps : public ::testing::TestWithParam<SubstepCase> {};

} // namespace

TEST_P(Substeps, CountFollowsTheCriticalSpeed)
{
    const SubstepCase& c = GetParam();
    PhysicsScene scene;
    scene.addGround();
    PhysicsScene::Car& car = scene.addCar();
    if (c.configure)
        car.rearRight().ConfigureVehicleSubsteps(2.0f, 3, 2);
    // Settle first, then set the speed and take exactly one step, so the speed cannot drift over
    // the threshold before the count is read.
    scene.run(1.0f);
    car.body->setLinearVelocity(btVector3(0.0f, 0.0f, c.speed));
    scene.step();
    EXPECT_EQ(car.wheels->lastSubsteps(), c.expected);
}

// Speeds lie 0.1 m/s either side of the threshold, which is 5 by default and 2 when configured.
// DefaultReverse shows that magnitude counts: a signed comparison would put -5.1 below 5 and give
// 5 sub-steps instead of 1.
INSTANTIATE_TEST_SUITE_P(WheelModel, Substeps,
                         ::testing::Values(SubstepCase{"DefaultBelow", 4.9f, false, 5},
                                           SubstepCase{"DefaultAbove", 5.1f, false, 1},
                                           SubstepCase{"DefaultReverse", -5.1f, false, 1},
                                           SubstepCase{"ConfiguredBelow", 1.9f, true, 3},
                                           SubstepCase{"ConfiguredAbove", 2.1f, true, 2}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(WheelModel, SubstepCountsBelowOneRunOneSubstep)
{
    PhysicsScene scene;
    scene.addGround();
    PhysicsScene::Car& car = scene.addCar();
    // The car is nearly at rest, below 5 m/s, so the count asked for is 0; it must still come out
    // as 1, or the wheels would get no sub-step at all.
    car.frontLeft().ConfigureVehicleSubsteps(5.0f, 0, -3);
    scene.step();
    EXPECT_EQ(car.wheels->lastSubsteps(), 1);
}

TEST(WheelModel, CrossingTheCriticalSpeedDoesNotBumpTheCar)
{
    // Ride height must not depend on the sub-step count, or the car hops at 5 m/s.
    PhysicsScene scene;
    scene.addGround();
    PhysicsScene::Car& car = scene.addCar(glm::vec3(0.0f, 0.0f, -150.0f));
    scene.run(1.0f);
    car.driveRear(300.0f);
    // The bounds start crossed, so the first sample inside the speed window replaces both.
    float lowest = 1e9f, highest = -1e9f;
    for (int i = 0; i < 300; ++i) {
        scene.step();
        if (car.forwardSpeed() > 3.0f && car.forwardSpeed() < 7.0f) {
            lowest = std::min(lowest, car.position().y);
            highest = std::max(highest, car.position().y);
        }
    }
    // Proves the window was passed through. Without any samples highest - lowest would be hugely
    // negative, and the check below would pass on nothing.
    ASSERT_GT(car.forwardSpeed(), 7.0f);
    EXPECT_LT(highest - lowest, 2e-3f);
}

TEST(WheelModel, WheelInTheAirSpinsFreeAndTheBrakeLocksItWithoutReversing)
{
    PhysicsScene scene;   // no ground
    PhysicsScene::Car& car = scene.addCar(glm::vec3(0.0f, 1000.0f, 0.0f));
    // Bullet gives a body the world's gravity when it is added, so this must follow addCar.
    // Weightless, the car hangs in place instead of falling.
    car.body->setGravity(btVector3(0.0f, 0.0f, 0.0f));
    car.driveRear(300.0f);
    scene.run(0.5f);
    WheelHit hit;
    EXPECT_FALSE(car.rearLeft().isGrounded());
    EXPECT_FALSE(car.rearLeft().GetGroundHit(hit));
    const float spinning = car.rearLeft().rpm();
    EXPECT_GT(spinning, 500.0f);
    EXPECT_EQ(car.frontLeft().rpm(), 0.0f);

    // Hanging wheel at full droop.
    glm::vec3 position;
    glm::quat rotation;
    car.rearLeft().GetWorldPose(position, rotation);
    // Adding heights alone relies on the body still being level.
    const float hardpointY = car.position().y + car.rearLeft().center.y;
    EXPECT_NEAR(hardpointY - position.y, car.rearLeft().suspensionDistance, 1e-4f);

    car.driveRear(0.0f);
    car.brakeRear(2000.0f);
    float previous = spinning;
    // A step may slow the wheel or leave it as it is, but must not carry it past zero: a brake
    // that overshot would flip the sign of the spin.
    for (int i = 0; i < 10; ++i) {
        scene.step();
        EXPECT_LE(car.rearLeft().rpm(), previous);
        EXPECT_GE(car.rearLeft().rpm(), 0.0f) << "the brake turned the wheel backwards";
        previous = car.rearLeft().rpm();
    }
    EXPECT_EQ(car.rearLeft().rpm(), 0.0f) << "2000 N·m stops this wheel within 0.2 s";
    scene.run(1.0f);
    EXPECT_EQ(car.rearLeft().rpm(), 0.0f);

    // A reverse torque weaker than the brake does not turn it either.
    car.driveRear(-500.0f);
    scene.run(0.5f);
    EXPECT_EQ(car.rearLeft().rpm(), 0.0f);
}

TEST(WheelModel, PoseFollowsSteerAndSpin)
{
    PhysicsScene scene;
    scene.addGround();
    PhysicsScene::Car& car = scene.addCar(glm::vec3(0.0f), glm::angleAxis(glm::radians(40.0f), glm::vec3(0, 1, 0)));
    car.steer(20.0f);
    scene.run(1.0f);
    glm::vec3 position;
    glm::quat rotation;
    car.frontLeft().GetWorldPose(position, rotation);
    // The axle is untouched by spin: it points 20 degrees clockwise (seen from above) of the body's right.
    const glm::vec3 axle = rotation * glm::vec3(1.0f, 0.0f, 0.0f);
    // The body's yaw of 40 degrees plus 20 of steer makes 60 about world y.
    const glm::vec3 expected = glm::angleAxis(glm::radians(60.0f), glm::vec3(0, 1, 0)) * glm::vec3(1, 0, 0);
    EXPECT_NEAR(glm::dot(axle, expected), 1.0f, 1e-4f);

    // Rolling forward turns the top of the wheel forward: a positive angle about the axle.
    car.steer(0.0f);
    car.driveRear(300.0f);
    scene.step(10);
    car.rearLeft().GetWorldPose(position, rotation);
    const glm::quat before = rotation;
    scene.step();
    car.rearLeft().GetWorldPose(position, rotation);
    // The turn made in one step, taken in the wheel's own frame, where the axle is x whatever the
    // car's heading.
    const glm::quat turn = glm::inverse(before) * rotation;
    EXPECT_GT(glm::angle(turn), 0.0f);
    // The direction of the turn shows in the axis: rolling backwards would give -x and a product
    // near -1.
    EXPECT_GT(glm::dot(glm::axis(turn), glm::vec3(1.0f, 0.0f, 0.0f)), 0.99f);
}

TEST(WheelModel, WheelsPushTheGroundBackWhenItCanMove)
{
    // A car on a free, weightless pallet: what the wheels push into the pallet, the pallet takes.
    PhysicsScene scene;
    btRigidBody* pallet = scene.addBox(glm::vec3(4.0f, 0.25f, 4.0f), glm::vec3(0.0f, -0.25f, 0.0f), 500.0f);
    pallet->setGravity(btVector3(0, 0, 0));
    // Keeps Bullet from putting the pallet to sleep, which would stop it taking up the wheels'
    // push.
    pallet->setActivationState(DISABLE_DEACTIVATION);
    PhysicsScene::Car& car = scene.addCar();
    car.brakeRear(2000.0f);
    scene.run(0.5f);
    // Wheel forces between car and pallet cancel in the sum, which leaves gravity on the car as
    // the one outside push over the 0.5 s.
    const float momentum = PhysicsScene::kMass * car.velocity().y + 500.0f * pallet->getLinearVelocity().y();
    const float gravityImpulse = -PhysicsScene::kMass * 9.81f * 0.5f;
    EXPECT_NEAR(momentum, gravityImpulse, 0.02f * std::fabs(gravityImpulse));
    // The momentum sum would also hold for a car in free fall beside an unmoved pallet; this shows
    // that the pallet really was pushed.
    EXPECT_LT(pallet->getLinearVelocity().y(), -1.0f);
    EXPECT_EQ(car.groundedWheels(), 4);
}

TEST(WheelModel, BadInputsNeitherBreakNorPushTheCar)
{
    PhysicsScene scene;
    scene.addGround();
    PhysicsScene::Car& car = scene.addCar();
    // Settling with good values first means that later movement comes from the bad ones.
    scene.run(1.0f);
    const glm::vec3 start = car.position();
    const float nan = std::nanf("");
    car.frontLeft().motorTorque = nan;
    car.frontRight().steerAngle = nan;
    car.rearLeft().brakeTorque = -5000.0f;   // a brake cannot push
    car.rearRight().wheelDampingRate = nan;
    car.rearRight().radius = 0.0f;
    car.rearRight().mass = -3.0f;
    car.rearRight().suspensionSpring.targetPosition = nan;
    scene.run(2.0f);
    // A NaN or infinity in any coordinate also makes the sum non-finite, so one check covers all
    // three.
    EXPECT_TRUE(std::isfinite(car.position().x + car.position().y + car.position().z));
    EXPECT_LT(glm::length(car.position() - start), 0.5f);
    EXPECT_TRUE(std::isfinite(car.rearRight().rpm()));
}

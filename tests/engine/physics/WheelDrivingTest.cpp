#include "PhysicsScene.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <numbers>
#include <ostream>
#include <vector>

namespace {

constexpr float kG = 9.81f;

// Holds the car at `target` m/s with the rear motors, like a driver on the pedal.
void cruise(PhysicsScene::Car& car, float target)
{
    car.driveRear(std::clamp(400.0f * (target - car.forwardSpeed()) + 40.0f, -300.0f, 300.0f));
}

// Drives from rest to `speed` on flat ground with the catalogue's 300 N·m per rear wheel.
void reach(PhysicsScene& scene, PhysicsScene::Car& car, float speed)
{
    car.driveRear(300.0f);
    for (int i = 0; i < 2000 && car.forwardSpeed() < speed; ++i)
        scene.step();
    car.driveRear(0.0f);
}

struct BrakeCase {
    const char* name;
    float stiffness;
    float slidingGrip;   // forward asymptote value: the grip of a locked, sliding tyre
};

void PrintTo(const BrakeCase& c, std::ostream* os)
{
    *os << c.name;
}

class FullBrake : public ::testing::TestWithParam<BrakeCase> {};

} // namespace

TEST_P(FullBrake, StopsFromTenMetresPerSecondAsTheLockedRearTyresAllow)
{
    const BrakeCase& c = GetParam();
    PhysicsScene scene;
    scene.addGround();
    PhysicsScene::Car& car = scene.addCar(glm::vec3(0.0f, 0.0f, -150.0f));
    for (engine::WheelModel* w : car.wheel)
        w->forwardFriction.asymptoteValue = c.slidingGrip;
    scene.run(1.0f);
    reach(scene, car, 10.0f);

    // As the game brakes: rear wheels only, both friction curves scaled.
    car.brakeRear(2000.0f);
    car.setStiffness(c.stiffness);
    const glm::vec3 start = car.position();
    const float v0 = car.forwardSpeed();
    float minSpin = 0.0f;
    int steps = 0;
    while (glm::length(car.velocity()) > 1e-3f && steps < 1000) {
        scene.step();
        ++steps;
        minSpin = std::min({minSpin, car.rearLeft().rpm(), car.rearRight().rpm()});
    }
    const float distance = glm::dot(car.position() - start, car.forward());
    ASSERT_LT(steps, 1000) << "the car never stopped";
    std::printf("[ distance ] %s: %.2f m from %.2f m/s in %.2f s\n", c.name, distance, v0,
                steps * PhysicsScene::kStep);

    // Locked rear wheels slide at mu = stiffness x sliding grip on a rear load that falls as the
    // nose dips: a = mu g (1/2) / (1 + mu h / L), h the height of the centre of mass.
    const float mu = c.stiffness * c.slidingGrip;
    const float a = mu * kG * 0.5f / (1.0f + mu * PhysicsScene::kRideHeight / PhysicsScene::kWheelbase);
    const float expected = v0 * v0 / (2.0f * a);
    EXPECT_NEAR(distance, expected, 0.15f * expected);
    EXPECT_GT(distance, 3.0f);
    EXPECT_LT(distance, 30.0f);

    // Stopped, it stays stopped: the body rocks back off its dipped nose, then nothing moves, and
    // the braked wheels never turn backwards.
    scene.run(1.0f);
    const glm::vec3 settled = car.position();
    for (int i = 0; i < 150; ++i) {
        scene.step();
        minSpin = std::min({minSpin, car.rearLeft().rpm(), car.rearRight().rpm()});
    }
    EXPECT_LT(glm::length(car.position() - settled), 2e-3f);
    EXPECT_GE(minSpin, 0.0f) << "the brake spun a wheel backwards";
    EXPECT_TRUE(car.rearLeft().isHolding());
}

INSTANTIATE_TEST_SUITE_P(WheelModel, FullBrake,
                         ::testing::Values(BrakeCase{"Stiffness1", 1.0f, 0.5f},
                                           BrakeCase{"Stiffness2", 2.0f, 0.5f},
                                           BrakeCase{"Stiffness2GrippyTyre", 2.0f, 0.9f}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(WheelModel, SixMetreTurnAtThreeMetresPerSecondIsSteady)
{
    PhysicsScene scene;
    scene.addGround();
    PhysicsScene::Car& car = scene.addCar();
    // Both fronts at the geometric angle for a 6 m radius, as the game steers (no Ackermann).
    car.steer(glm::degrees(std::atan(PhysicsScene::kWheelbase / 6.0f)));
    for (int i = 0; i < 250; ++i) {
        cruise(car, 3.0f);
        scene.step();
    }
    std::vector<float> yaw;
    float maxJump = 0.0f;
    for (int i = 0; i < 500; ++i) {
        cruise(car, 3.0f);
        scene.step();
        if (!yaw.empty())
            maxJump = std::max(maxJump, std::fabs(car.yawRate() - yaw.back()));
        yaw.push_back(car.yawRate());
    }
    double mean = 0.0;
    for (float w : yaw)
        mean += w;
    mean /= yaw.size();
    double variance = 0.0;
    for (float w : yaw)
        variance += (w - mean) * (w - mean);
    variance /= yaw.size();

    EXPECT_GT(mean, 0.0) << "a positive steer angle turns right";
    const double radius = car.forwardSpeed() / mean;
    EXPECT_GT(radius, 5.8);   // tyres slip a little outward: never tighter than the geometry
    EXPECT_LT(radius, 7.0);
    EXPECT_LT(std::sqrt(variance), 0.01 * mean) << "yaw rate wanders";
    EXPECT_LT(maxJump, 0.005 * mean) << "yaw rate jitters from step to step";
    EXPECT_NEAR(car.forwardSpeed(), 3.0f, 0.1f);
    EXPECT_NEAR(car.position().y, PhysicsScene::kRideHeight, 0.02f) << "the turn lifted the car";
}

TEST(WheelModel, CatalogueTorqueLaunchesInFourToEightSecondsAndTopsOut)
{
    PhysicsScene scene;
    scene.addGround(glm::quat(1, 0, 0, 0), glm::vec3(0.0f), 6000.0f);
    PhysicsScene::Car& car = scene.addCar(glm::vec3(0.0f, 0.0f, -5900.0f));
    scene.run(1.0f);
    car.driveRear(300.0f);

    float t = 0.0f;
    float toTen = -1.0f;
    float top = 0.0f;
    float lastSecond = 0.0f;
    for (int i = 0; i < 10000; ++i) {
        scene.step();
        t += PhysicsScene::kStep;
        const float v = car.forwardSpeed();
        if (toTen < 0.0f && v >= 10.0f) {
            toTen = t;
            // Just past 10 m/s the driven tyres creep a little ahead; the free fronts roll exactly.
            const float rolling = v / PhysicsScene::kWheelRadius * 60.0f / (2.0f * std::numbers::pi_v<float>);
            EXPECT_NEAR(car.frontLeft().rpm(), rolling, 0.01f * rolling);
            EXPECT_GT(car.rearLeft().rpm(), rolling);
            EXPECT_LT(car.rearLeft().rpm(), 1.1f * rolling);
        }
        if (i % 50 == 0) {
            if (i > 0 && v - lastSecond < 0.02f)
                break;   // under 0.02 m/s² of acceleration left: that is the top speed
            lastSecond = v;
        }
        top = std::max(top, v);
    }
    std::printf("[ launch   ] 0-10 m/s in %.2f s, top speed %.1f m/s after %.0f s\n", toTen, top, t);
    EXPECT_GE(toTen, 4.0f);
    EXPECT_LE(toTen, 8.0f);
    EXPECT_GT(top, 40.0f);
    EXPECT_LT(top, 65.0f);
    EXPECT_LT(t, 199.0f) << "still accelerating: no top speed";
    EXPECT_EQ(car.groundedWheels(), 4);
}

TEST(WheelModel, TwoIdenticalRunsAreBitIdentical)
{
    auto run = []() {
        PhysicsScene scene;
        const glm::quat slope = scene.addSlope(10.0f);
        PhysicsScene::Car& car = scene.addCar(glm::vec3(0.0f), slope *
            glm::angleAxis(glm::radians(60.0f), glm::vec3(0.0f, 1.0f, 0.0f)));
        std::vector<float> trace;
        for (int i = 0; i < 600; ++i) {
            car.driveRear(i < 150 ? 700.0f : (i < 400 ? 300.0f : 0.0f));
            car.steer(i < 200 ? 0.0f : 25.0f * std::sin(i * 0.05f));
            car.brakeRear(i >= 400 ? 2000.0f : 0.0f);
            car.setStiffness(i >= 400 ? 2.0f : 1.0f);
            scene.step();
            const btTransform& t = car.body->getWorldTransform();
            const btQuaternion q = t.getRotation();
            for (float v : {t.getOrigin().x(), t.getOrigin().y(), t.getOrigin().z(), q.x(), q.y(), q.z(), q.w(),
                            car.rearLeft().rpm()})
                trace.push_back(v);
        }
        return trace;
    };
    const std::vector<float> a = run();
    const std::vector<float> b = run();
    ASSERT_EQ(a.size(), b.size());
    EXPECT_EQ(std::memcmp(a.data(), b.data(), a.size() * sizeof(float)), 0);
    EXPECT_GT(std::fabs(a[a.size() - 8] - a[0]) + std::fabs(a[a.size() - 6] - a[2]), 5.0f)
        << "the run went nowhere";
}

/*
 * Tows a second body behind a car by a ball joint and checks that the pair holds together, parked
 * and moving. The helper class places the caravan from the car's position, gives it two wheels and
 * joins the bodies with a Bullet constraint; the tests then step the scene and read positions,
 * velocities, the gap at the joint and the tilt. The scene and the car must exist before the
 * caravan and outlive it, because it keeps a reference to the one and a pointer to the other's
 * body.
 */
#include "PhysicsScene.h"

#include "engine/physics/BulletConvert.h"

#include <gtest/gtest.h>

#include <memory>

using engine::toBullet;
using engine::toGlm;

namespace {

// A caravan on one axle behind its centre of mass, hitched to the car's tail by a ball joint; its
// wheels get the small constant torque the game gives them.
class TowedCaravan {
public:
    static constexpr float kMass = 800.0f;
    static constexpr float kHeight = 0.95f;   // centre of mass above the ground at rest

    TowedCaravan(PhysicsScene& scene, PhysicsScene::Car& car, const glm::quat& rotation)
        : scene_(scene)
    {
        const glm::vec3 up = rotation * glm::vec3(0, 1, 0);
        const glm::vec3 forward = rotation * glm::vec3(0, 0, 1);
        const glm::vec3 carAtRest = car.position() - up * 0.02f;
        body = scene.addBox(glm::vec3(1.0f, 0.7f, 2.0f), glm::vec3(0.0f), kMass);
        // Dropping kRideHeight from the car's rest position reaches the ground, and kHeight goes
        // back up to the caravan's centre. The 4.8 behind is the sum of the two hitch arms of 2.4,
        // so the pivots meet when the car is at rest.
        body->setWorldTransform(btTransform(
            toBullet(rotation),
            toBullet(carAtRest - up * PhysicsScene::kRideHeight + up * kHeight - forward * 4.8f)));
        wheels = std::make_unique<engine::VehicleWheels>(scene.world(), *body);
        for (float x : {-0.95f, 0.95f}) {
            engine::WheelModel& w = wheels->addWheel();
            // In body coordinates this height is 0.3 + 0.15 - 0.95 = -0.5, which puts it 0.45
            // above the ground at rest, 0.15 more than the radius.
            w.center = glm::vec3(x, 0.3f + 0.15f - kHeight, -0.2f);
            w.radius = 0.3f;
            w.motorTorque = 0.1f;
        }
        const float hitchHeight = 0.35f;
        hitch = std::make_unique<btPoint2PointConstraint>(
            *car.body, *body, btVector3(0.0f, hitchHeight - PhysicsScene::kRideHeight, -2.4f),
            btVector3(0.0f, hitchHeight - kHeight, 2.4f));
        // The true turns off collisions between the two linked bodies.
        scene.world().bullet().addConstraint(hitch.get(), true);
        carHitch_ = car.body;
    }

    // Bullet holds only a raw pointer to the constraint, so it must leave the world before the
    // unique_ptr frees it.
    ~TowedCaravan() { scene_.world().bullet().removeConstraint(hitch.get()); }

    glm::vec3 position() const { return toGlm(body->getCenterOfMassPosition()); }
    float hitchGap() const
    {
        const btVector3 a = carHitch_->getWorldTransform() * hitch->getPivotInA();
        const btVector3 b = body->getWorldTransform() * hitch->getPivotInB();
        return (a - b).length();
    }
    // The vertical part of the body's own up axis, the cosine of its tilt: 1 is upright, and 0.99
    // is about 8 degrees.
    float uprightness() const { return body->getWorldTransform().getBasis().getColumn(1).y(); }

    btRigidBody* body = nullptr;
    std::unique_ptr<engine::VehicleWheels> wheels;
    std::unique_ptr<btPoint2PointConstraint> hitch;

private:
    PhysicsScene& scene_;
    btRigidBody* carHitch_ = nullptr;
};

class ParkedWithCaravan : public ::testing::TestWithParam<float> {};

} // namespace

TEST_P(ParkedWithCaravan, CarBrakesHoldBothWithinACentimetre)
{
    // The hitch pulls after the wheels have run each step; a parked car must still not creep.
    PhysicsScene scene;
    const glm::quat slope = scene.addSlope(GetParam());
    PhysicsScene::Car& car = scene.addCar(glm::vec3(0.0f), slope);
    TowedCaravan caravan(scene, car, slope);
    car.brakeRear(2000.0f);
    // Settling time, so that the first movement onto the wheels does not count as creep.
    scene.run(2.0f);
    const glm::vec3 carStart = car.position();
    const glm::vec3 caravanStart = caravan.position();
    scene.run(10.0f);
    EXPECT_LT(glm::length(car.position() - carStart), 0.01f);
    EXPECT_LT(glm::length(caravan.position() - caravanStart), 0.01f);
    EXPECT_EQ(car.groundedWheels(), 4);
    EXPECT_TRUE(caravan.wheels->wheel(0).isGrounded() && caravan.wheels->wheel(1).isGrounded());
    EXPECT_LT(caravan.hitchGap(), 0.01f);
}

INSTANTIATE_TEST_SUITE_P(WheelModel, ParkedWithCaravan, ::testing::Values(0.0f, 5.0f, 10.0f),
                         [](const auto& info) {
                             return "Slope" + std::to_string(static_cast<int>(info.param));
                         });

TEST(WheelModel, TowedCaravanFollowsTurnsAndStopsWithTheCar)
{
    PhysicsScene scene;
    scene.addGround();
    PhysicsScene::Car& car = scene.addCar();
    TowedCaravan caravan(scene, car, glm::quat(1, 0, 0, 0));
    scene.run(1.0f);

    car.driveRear(300.0f);
    scene.run(4.0f);
    const float towing = car.forwardSpeed();
    EXPECT_GT(towing, 3.0f);
    EXPECT_NEAR(glm::dot(toGlm(caravan.body->getLinearVelocity()), car.forward()), towing, 0.05f);

    car.driveRear(150.0f);
    car.steer(25.0f);
    float worstGap = 0.0f;
    float leastUpright = 1.0f;
    for (int i = 0; i < 300; ++i) {
        scene.step();
        // The extremes are kept over every step, since a joint that opens or a body that tips
        // briefly could look fine at the end.
        worstGap = std::max(worstGap, caravan.hitchGap());
        leastUpright = std::min(leastUpright, caravan.uprightness());
    }
    EXPECT_GT(car.yawRate(), 0.2f);
    EXPECT_LT(worstGap, 0.01f);
    EXPECT_GT(leastUpright, 0.99f);

    car.driveRear(0.0f);
    car.steer(0.0f);
    car.brakeRear(2000.0f);
    car.setStiffness(2.0f);
    scene.run(4.0f);
    EXPECT_LT(glm::length(car.velocity()), 1e-2f);
    EXPECT_LT(glm::length(toGlm(caravan.body->getLinearVelocity())), 1e-2f);
    EXPECT_LT(caravan.hitchGap(), 0.01f);
    EXPECT_TRUE(caravan.wheels->wheel(0).isGrounded() && caravan.wheels->wheel(1).isGrounded());
}

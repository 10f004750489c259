#pragma once

#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/VehicleWheels.h"
#include "engine/physics/WheelModel.h"

#include <btBulletDynamicsCommon.h>
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include <array>
#include <memory>
#include <vector>

// A real Bullet world with the things the wheel tests need: ground boxes and a small car shaped
// like our catalogue's (1200 kg, 4.2 m x 1.8 m, wheels of radius 0.33).
class PhysicsScene {
public:
    static constexpr float kStep = 0.02f;   // s, the game's fixed step

    struct Car {
        btRigidBody* body = nullptr;
        std::unique_ptr<engine::VehicleWheels> wheels;
        // front left, front right, rear left, rear right
        std::array<engine::WheelModel*, 4> wheel{};

        engine::WheelModel& frontLeft() { return *wheel[0]; }
        engine::WheelModel& frontRight() { return *wheel[1]; }
        engine::WheelModel& rearLeft() { return *wheel[2]; }
        engine::WheelModel& rearRight() { return *wheel[3]; }

        void driveRear(float torque);      // N·m on each rear wheel
        void brakeRear(float torque);      // N·m on each rear wheel, as the game brakes
        void steer(float degrees);         // both front wheels
        void setStiffness(float stiffness);  // forward and sideways, every wheel
        glm::vec3 position() const;
        glm::vec3 velocity() const;
        glm::vec3 forward() const;
        float forwardSpeed() const;
        float yawRate() const;             // rad/s about world up
        int groundedWheels() const;
    };

    PhysicsScene();
    ~PhysicsScene();

    engine::PhysicsWorld& world() { return world_; }

    // A static box whose top face passes through `top` with outward normal `rotation`·(0,1,0).
    btRigidBody* addGround(const glm::quat& rotation = glm::quat(1, 0, 0, 0),
                           const glm::vec3& top = glm::vec3(0.0f), float halfLength = 200.0f,
                           float halfThickness = 0.5f, int layer = 0);
    // Ground with a slope of `percent` rising toward +Z; returns the rotation of its surface.
    glm::quat addSlope(float percent);
    btRigidBody* addBox(const glm::vec3& halfExtents, const glm::vec3& centre, float mass = 0.0f,
                        int layer = 0);

    // The car resting (after settling) at `position` with `rotation`; its up is rotation·(0,1,0).
    // Axles at z = frontAxle and rearAxle in the body frame (centre of mass at the origin).
    Car& addCar(const glm::vec3& position = glm::vec3(0.0f),
                const glm::quat& rotation = glm::quat(1, 0, 0, 0), int layer = 0,
                float frontAxle = kWheelbase / 2.0f, float rearAxle = -kWheelbase / 2.0f);

    // Contact points Bullet keeps for `object` (a car resting on its wheels has none).
    int contactsOf(const btCollisionObject& object);

    void step(int steps = 1);
    void run(float seconds);

    // Car geometry, also used by tests that check poses.
    static constexpr float kMass = 1200.0f;          // kg
    static constexpr glm::vec3 kHalfBody{0.9f, 0.5f, 2.1f};
    static constexpr float kWheelRadius = 0.33f;
    static constexpr float kRideHeight = 0.7f;       // m, centre of mass above the ground at rest
    static constexpr float kWheelbase = 2.6f;        // m
    static constexpr float kTrack = 1.56f;           // m

private:
    btRigidBody* makeBody(btCollisionShape* shape, const btTransform& transform, float mass, int layer);

    engine::PhysicsWorld world_;
    std::vector<std::unique_ptr<btCollisionShape>> shapes_;
    std::vector<std::unique_ptr<btRigidBody>> bodies_;
    std::vector<std::unique_ptr<Car>> cars_;
};

// Slope rotation (about X) for `percent` rise over run, facing +Z uphill.
glm::quat slopeRotation(float percent);

#pragma once

#include "engine/physics/BoxCollider.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsSettings.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/WheelCollider.h"

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"

#include <gtest/gtest.h>
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include <array>
#include <functional>
#include <string>
#include <vector>

// Component-level physics tests run the real frame loop: Runtime frames of one fixed step each,
// a PhysicsSystem, GameObjects with colliders and bodies, behaviours that log what they hear.
class ComponentWorld : public ::testing::Test {
public:
    static constexpr float kStep = 0.02f;   // s, the game's fixed step; one per frame here

    void SetUp() override;
    void TearDown() override;

    // Runs `frames` frames of one fixed step each.
    static void Step(int frames = 1);
    static void Run(float seconds);

    // A root object with a box collider; `mass` > 0 adds a dynamic Rigidbody.
    static engine::GameObject* Box(const std::string& name, const glm::vec3& position,
                                   const glm::vec3& size, float mass = 0.0f, bool trigger = false);
    // A static box whose top face is at height 0 (or along `rotation`'s up through the origin).
    static engine::GameObject* Ground(const glm::quat& rotation = glm::quat(1, 0, 0, 0));

protected:
    engine::PhysicsSystem* physics = nullptr;
};

// What a behaviour heard, as "TriggerEnter other" lines, with counts per line.
class ContactLog : public engine::Behaviour {
public:
    std::vector<std::string> lines;
    std::vector<engine::Collision> collisions;    // copies of every collision event's data
    std::function<void(ContactLog&, const std::string& event, engine::Collider& other)> on;

    int Count(const std::string& line) const;
    int CountPrefix(const std::string& prefix) const;

    void OnTriggerEnter(engine::Collider& other) override { Note("TriggerEnter", other); }
    void OnTriggerStay(engine::Collider& other) override { Note("TriggerStay", other); }
    void OnTriggerExit(engine::Collider& other) override { Note("TriggerExit", other); }
    void OnCollisionEnter(engine::Collision& c) override { NoteCollision("CollisionEnter", c); }
    void OnCollisionStay(engine::Collision& c) override { NoteCollision("CollisionStay", c); }
    void OnCollisionExit(engine::Collision& c) override { NoteCollision("CollisionExit", c); }

private:
    void Note(const std::string& event, engine::Collider& other);
    void NoteCollision(const std::string& event, engine::Collision& c);
};

engine::BoxCollider* BoxOf(engine::GameObject* object);
engine::Rigidbody* BodyOf(engine::GameObject* object);
ContactLog* LogOn(engine::GameObject* object);

// Slope rotation (about X) for `percent` rise over run, rising toward +Z.
glm::quat SlopeRotation(float percent);

// A car built from components the way vehicle templates build one: a 1200 kg body with a box
// collider on the "Player" layer and four WheelCollider children (front left, front right, rear
// left, rear right), as the raw wheel tests' car.
struct ComponentCar {
    static constexpr float kMass = 1200.0f;
    static constexpr float kRideHeight = 0.7f;   // m, centre of mass above the ground at rest
    static constexpr float kWheelbase = 2.6f;
    static constexpr float kTrack = 1.56f;
    static constexpr float kWheelRadius = 0.33f;

    engine::GameObject* root = nullptr;
    engine::Rigidbody* body = nullptr;
    std::array<engine::WheelCollider*, 4> wheel{};

    // On ground through `groundPoint` with up `rotation`·Y, facing `rotation`·Z.
    static ComponentCar Make(const glm::vec3& groundPoint = glm::vec3(0.0f),
                             const glm::quat& rotation = glm::quat(1, 0, 0, 0));
    void Drive(float rearTorque);
    void Brake(float rearTorque);
    void Steer(float degrees);
    void SetStiffness(float stiffness);
    glm::vec3 position() const;
    float forwardSpeed() const;
};

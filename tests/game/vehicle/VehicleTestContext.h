#pragma once

#include "content/vehicles/CaravanTemplate.h"
#include "content/vehicles/DrivingLot.h"
#include "content/vehicles/VehicleTemplates.h"
#include "game/data/CarData.h"
#include "game/level/GameManagement.h"
#include "game/vehicle/CaravanDetector.h"
#include "game/vehicle/WheelDrive.h"
#include "game/vehicle/caravanWheel.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Quaternion.h"
#include "engine/core/Resources.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/input/InputSystem.h"
#include "engine/input/ScriptedInputSource.h"
#include "engine/physics/PhysicsSettings.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/WheelCollider.h"
#include "engine/prefs/MemoryPreferenceStore.h"
#include "engine/prefs/PlayerPrefs.h"

#include <glm/glm.hpp>
#include <gtest/gtest.h>

#include <memory>
#include <string>

// The real runtime with the real physics world: a fresh runtime, memory store, physics and
// scripted input per test; a flat lot; vehicles built from the templates of a small catalogue
// (or the authored one). The lever and pedal helpers do to the vehicle what the level
// controller's operations do, through the same fields.
class VehicleTestContext : public ::testing::Test {
protected:
    static constexpr float kFrame = 0.02f;  // s: one frame is exactly one physics step

    void SetUp() override {
        engine::Runtime::Reset();
        engine::PhysicsSettings::RestoreDefaults();
        engine::Log::SetEcho(false);
        engine::Log::Clear();
        engine::PlayerPrefs::Install(std::make_unique<engine::MemoryPreferenceStore>());
        engine::Runtime::EmplaceSystem<engine::PhysicsSystem>();
        auto& input = engine::Runtime::EmplaceSystem<engine::InputSystem>();
        keys = &input.AddSource(std::make_unique<engine::ScriptedInputSource>());
        VehicleTemplates::Register(Catalogue());
        scene = engine::SceneManager::GetActiveScene();
        DrivingLot::AddGround(*scene, glm::vec3(0.0f), glm::vec2(150.0f, 150.0f));
    }

    void TearDown() override {
        engine::Runtime::Reset();
        engine::PlayerPrefs::Install(nullptr);
    }

    // Three vehicles with round numbers: a small rear-driven car, a sports car and a bus.
    static CarData Catalogue() {
        CarData data;
        data.cars.resize(3);
        Car& hatch = data.cars[0];
        hatch.carName = "Hatch";
        hatch.currentEngineTorque = 300.0f;
        hatch.currentBrakePower = 2000.0f;
        hatch.currentSteerAngle = 38.0f;
        hatch.currentGasolineTankSize = 40.0f;
        hatch.carClass = CarClass::C;  // rear-wheel driven
        Car& coupe = data.cars[1];
        coupe.carName = "Coupe";
        coupe.currentEngineTorque = 700.0f;
        coupe.currentBrakePower = 2500.0f;
        coupe.currentSteerAngle = 35.0f;
        coupe.currentGasolineTankSize = 60.0f;
        coupe.carClass = CarClass::A;
        Car& coach = data.cars[2];
        coach.carName = "Coach";
        coach.currentEngineTorque = 1800.0f;
        coach.currentBrakePower = 6000.0f;
        coach.currentSteerAngle = 32.0f;
        coach.currentGasolineTankSize = 200.0f;
        coach.carType = CarType::Bus;
        return data;
    }

    // A level controller, as a level scene has one.
    GameManagement* AddLevel() {
        engine::GameObject* object = engine::GameObject::Create("GameManagement", scene);
        level = object->AddComponent<GameManagement>();
        level->carArrowObject =
            engine::Ref<engine::GameObject>(engine::GameObject::Create("carArrowObject", scene));
        return level;
    }

    // The vehicle of catalogue entry `index`, placed as the level start places it, with the
    // catalogue's torques and steering; it starts its first frame at once.
    WheelDrive* Spawn(int index = 0, const glm::vec3& position = glm::vec3(0.0f), float yaw = 0.0f,
                      const glm::quat& tilt = glm::quat(1.0f, 0.0f, 0.0f, 0.0f)) {
        const Car car = Catalogue().cars.at(static_cast<std::size_t>(index));
        vehicle = engine::Resources::Instantiate("CarPrefabs/" + car.carName, position,
                                                 tilt * engine::Quaternion::Euler(0.0f, yaw, 0.0f));
        drive = vehicle->GetComponent<WheelDrive>();
        body = vehicle->GetComponent<engine::Rigidbody>();
        drive->carType = car.carType;
        drive->maxTorque = car.currentEngineTorque;
        drive->brakeTorque = car.currentBrakePower;
        drive->maxAngle = car.currentSteerAngle;
        Frame();
        return drive;
    }

    void Frame() { engine::Runtime::RunFrame(kFrame); }
    void Run(float seconds) {
        for (int i = 0, n = Frames(seconds); i < n; ++i) Frame();
    }
    static int Frames(float seconds) { return static_cast<int>(seconds / kFrame + 0.5f); }

    // ---- the level controller's lever and pedals ------------------------------------------
    void Lever(int value) {
        level->gearValue = value;
        switch (value) {
            case 0:  // D
                drive->vites = 1;
                drive->torque = 30.0f;
                ReleaseBrake();
                level->gearBrake = true;
                break;
            case 1:  // N
                drive->vites = 0;
                drive->gasinput = 0;
                ReleaseBrake();
                break;
            case 2:  // R
                drive->vites = -1;
                ReleaseBrake();
                level->gearBrake = true;
                break;
            case 3:  // P
                drive->vites = 0;
                drive->gasinput = 0;
                PressBrake();
                level->gearBrake = true;
                break;
        }
    }
    void PressGas() {
        level->isFirstGas = true;
        level->isGasPedalPushing = true;
        drive->gas();
        body->SetKinematic(false);
        drive->timer = drive->MAX_TIMER;
    }
    void ReleaseGas() {
        drive->gasinput = 0;
        level->isGasPedalPushing = false;
        drive->isPressedGas = false;
    }
    void PressBrake() {
        level->isBrakePedalPushing = true;
        drive->handBrake = drive->brakeTorque;
        drive->timer = drive->MAX_TIMER;
    }
    void ReleaseBrake() {
        level->isBrakePedalPushing = false;
        drive->handBrake = 0.0f;
    }

    // ---- what a player sees ------------------------------------------------------------------
    glm::vec3 Position() const { return vehicle->transform().position(); }
    float ForwardSpeed() const { return glm::dot(body->velocity(), vehicle->transform().forward()); }
    float Yaw() const { return vehicle->transform().eulerAngles().y; }
    engine::WheelCollider* Wheel(const std::string& name) const {
        engine::Transform* t = vehicle->transform().Find(name);
        return t ? t->gameObject().GetComponent<engine::WheelCollider>() : nullptr;
    }

    engine::Scene* scene = nullptr;
    engine::ScriptedInputSource* keys = nullptr;
    GameManagement* level = nullptr;
    engine::GameObject* vehicle = nullptr;
    WheelDrive* drive = nullptr;
    engine::Rigidbody* body = nullptr;
};

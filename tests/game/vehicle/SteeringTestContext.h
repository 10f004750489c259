#pragma once

#include "content/levels/SteeringControls.h"
#include "game/level/GameManagement.h"
#include "game/vehicle/SteeringWheel.h"
#include "game/vehicle/WheelDrive.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneManager.h"
#include "engine/input/InputSystem.h"
#include "engine/input/ScriptedInputSource.h"
#include "engine/prefs/MemoryPreferenceStore.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/UiDriver.h"
#include "engine/ui/UiScreen.h"

#include <glm/glm.hpp>
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <stdexcept>
#include <string>

// The steering controls as the level builds them, on a 1920×1080 canvas (canvas units are screen
// pixels), driven by fingers through the real input path: scripted touches → InputSystem →
// EventSystem → the controls. The level controller and the drive model are real components,
// switched off so that only the steering runs: the test sets the vehicle's speed and steer range
// itself, and the controller only hands out its vehicle and switches the controls.
class SteeringTestContext : public ::testing::Test {
protected:
    static constexpr float kFrame = 0.02f;  // s
    static constexpr float kMaxAngle = 40.0f;  // degrees, the test vehicle's steer range
    static constexpr int kFinger = 3;

    void SetUp() override {
        engine::Runtime::Reset();
        engine::UiScreen::Reset();
        engine::Log::SetEcho(false);
        engine::PlayerPrefs::Install(std::make_unique<engine::MemoryPreferenceStore>());
        auto& input = engine::Runtime::EmplaceSystem<engine::InputSystem>();
        touch = &input.AddSource(std::make_unique<engine::ScriptedInputSource>());
        engine::Runtime::EmplaceSystem<engine::EventSystem>();
    }

    void TearDown() override {
        engine::UiDriver::ReleaseAll();
        engine::Runtime::Reset();
        engine::UiScreen::Reset();
        engine::PlayerPrefs::Install(nullptr);
    }

    // The level's canvas with a stand-in for the buttons (control 0) and the two built controls.
    void BuildLevel(engine::Scene* scene = nullptr) {
        engine::GameObject* controller = engine::GameObject::Create("GameManagement", scene);
        level = controller->AddComponent<GameManagement>();
        level->SetEnabled(false);
        engine::GameObject* car = engine::GameObject::Create("Car", scene);
        drive = car->AddComponent<WheelDrive>();
        drive->SetEnabled(false);
        drive->maxAngle = kMaxAngle;
        level->wheelDrive = engine::Ref<WheelDrive>(drive);

        engine::GameObject* canvas = engine::GameObject::Create("Canvas", scene);
        canvas->AddComponent<engine::Canvas>();
        canvas->AddComponent<engine::CanvasScaler>();
        engine::RectTransform& screen = engine::RectTransform::Of(*canvas).CreateChild("gameScreen");
        screen.Stretch();
        engine::RectTransform& buttons = screen.CreateChild("controllerList0");
        buttons.Stretch();
        level->controllerList.emplace_back(&buttons.gameObject());
        SteeringControls::Build(screen.gameObject(), *level);
    }

    void Show(int control) {
        level->ChangeController(control);
        Frame();
    }

    // Found by name in the built control, which may be hidden.
    SteeringWheel& wheel() {
        auto wheels = level->controllerList.at(1)->GetComponentsInChildren<SteeringWheel>(true);
        if (wheels.size() != 1 || wheels.front()->gameObject().name != "steeringWheel")
            throw std::runtime_error("control 1 does not hold one wheel named steeringWheel");
        return *wheels.front();
    }
    glm::vec2 WheelCentre() { return wheel().GetComponent<engine::RectTransform>()->screenCenter(); }

    // A point `radius` px from the wheel's centre, `clock` degrees clockwise from straight up.
    glm::vec2 OnWheel(float clock, float radius = 150.0f) {
        const float r = glm::radians(clock);
        return WheelCentre() + radius * glm::vec2(std::sin(r), std::cos(r));
    }

    // One finger event, then the frame that delivers it.
    void Down(glm::vec2 at) { Deliver([&] { touch->PointerDown(at, kFinger); }); }
    void Move(glm::vec2 at) { Deliver([&] { touch->PointerMove(at, kFinger); }); }
    void Up(glm::vec2 at) { Deliver([&] { touch->PointerUp(at, kFinger); }); }
    // Press at `from`, then move around the wheel in steps of at most 10 degrees to `to` (both
    // clockwise from up), the finger kept down.
    void Turn(float from, float to, float radius = 150.0f) {
        Down(OnWheel(from, radius));
        const int steps = static_cast<int>(std::ceil(std::abs(to - from) / 10.0f));
        for (int i = 1; i <= steps; ++i) Move(OnWheel(from + (to - from) * i / steps, radius));
    }

    void Frame() { engine::Runtime::RunFrame(kFrame); }
    void Run(float seconds) {
        for (int i = 0, n = static_cast<int>(std::lround(seconds / kFrame)); i < n; ++i) Frame();
    }

    engine::ScriptedInputSource* touch = nullptr;
    GameManagement* level = nullptr;
    WheelDrive* drive = nullptr;

private:
    template <class F>
    void Deliver(F queue) {
        queue();
        touch->NextFrame();
        Frame();
    }
};

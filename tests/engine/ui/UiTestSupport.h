#pragma once

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/input/InputSystem.h"
#include "engine/input/ScriptedInputSource.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiDriver.h"
#include "engine/ui/UiScreen.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace uitest {

constexpr float kFrame = 1.0f / 60.0f;

/// Every test starts from an empty runtime on a 1920×1080 screen. Canvases made here are scaled
/// from the same reference, so canvas units are screen pixels unless a test changes the screen.
class UiTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Runtime::Reset();
        engine::UiScreen::Reset();
        engine::Log::SetEcho(false);
    }
    void TearDown() override {
        engine::UiDriver::ReleaseAll();
        engine::Runtime::Reset();
        engine::UiScreen::Reset();
    }

    static engine::Canvas& MakeCanvas(const std::string& name = "Canvas", int sortingOrder = 0) {
        engine::GameObject* go = engine::GameObject::Create(name);
        auto* canvas = go->AddComponent<engine::Canvas>();
        canvas->sortingOrder = sortingOrder;
        go->AddComponent<engine::CanvasScaler>();
        return *canvas;
    }

    /// A child placed by its lower-left corner and size in the parent's units, measured from the
    /// parent's lower-left corner.
    static engine::RectTransform& Box(engine::Component& parent, const std::string& name, glm::vec2 min,
                                      glm::vec2 size) {
        engine::RectTransform& rt = engine::RectTransform::Of(parent.gameObject()).CreateChild(name);
        rt.anchorMin = rt.anchorMax = rt.pivot = glm::vec2(0.0f);
        rt.anchoredPosition = min;
        rt.sizeDelta = size;
        return rt;
    }

    static engine::Image& Panel(engine::Component& parent, const std::string& name, glm::vec2 min, glm::vec2 size) {
        return *Box(parent, name, min, size).gameObject().AddComponent<engine::Image>();
    }

    static engine::Button& MakeButton(engine::Component& parent, const std::string& name, glm::vec2 min,
                                      glm::vec2 size) {
        engine::RectTransform& rt = Box(parent, name, min, size);
        rt.gameObject().AddComponent<engine::Image>();
        return *rt.gameObject().AddComponent<engine::Button>();
    }

    static void Frames(int count) {
        for (int i = 0; i < count; ++i) engine::Runtime::RunFrame(kFrame);
    }
};

/// With the frame loop's input path: a scripted source feeding the InputSystem, then the
/// EventSystem, in that order.
class UiLoopTest : public UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        auto& input = engine::Runtime::EmplaceSystem<engine::InputSystem>();
        script = &input.AddSource(std::make_unique<engine::ScriptedInputSource>());
        events = &engine::Runtime::EmplaceSystem<engine::EventSystem>();
    }

    engine::ScriptedInputSource* script = nullptr;
    engine::EventSystem* events = nullptr;
};

}  // namespace uitest

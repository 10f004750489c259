/*
 * Fixtures and helpers that the render tests build their scenes from. The base fixture puts the
 * global runtime, log, display and quality settings into a known state before a test and restores
 * them after it, so tests in one process do not see each other's objects. The derived fixture
 * repeats that setup first, then adds a render system on an offscreen context, so a test places
 * cameras, lights and shapes, runs a frame and compares pixels of the returned image. World
 * points, screen coordinates and image rows meet in its pixel helpers, where the y axis changes
 * direction.
 */
#pragma once

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/render/Bitmap.h"
#include "engine/render/Camera.h"
#include "engine/render/Display.h"
#include "engine/render/EglOffscreenContext.h"
#include "engine/render/GlRenderBackend.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Primitive.h"
#include "engine/render/QualitySettings.h"
#include "engine/render/RenderSystem.h"

#include <gtest/gtest.h>
#include <glm/glm.hpp>

#include <memory>
#include <string>

namespace rendertest {

/// Every test starts from an empty runtime with the display at a small size.
class RuntimeTest : public ::testing::Test {
protected:
    static constexpr int kWidth = 320;
    static constexpr int kHeight = 180;

    // The reset comes first so that nothing from an earlier test is alive when the display size
    // and quality level change.
    void SetUp() override {
        engine::Runtime::Reset();
        engine::Log::SetEcho(false);
        engine::Display::SetSize(kWidth, kHeight);
        engine::QualitySettings::SetQualityLevel(1);
    }
    // Puts back the process-wide defaults, here the highest quality level, because these settings
    // are static and would otherwise carry over into the next test.
    void TearDown() override {
        engine::Runtime::Reset();
        engine::Display::SetSize(engine::Display::kDefaultWidth, engine::Display::kDefaultHeight);
        engine::QualitySettings::SetQualityLevel(engine::QualitySettings::kLevelCount - 1);
    }

    static engine::Camera* AddCamera(const glm::vec3& position, const glm::vec3& lookAt, const char* name = "Camera") {
        auto* go = engine::GameObject::Create(name);
        // The position is set before LookAt, since the direction to the target depends on where
        // the camera stands.
        go->transform().SetPosition(position);
        go->transform().LookAt(lookAt);
        return go->AddComponent<engine::Camera>();
    }
    /// A sun shining along `direction`.
    static engine::Light* AddSun(const glm::vec3& direction) {
        auto* go = engine::GameObject::Create("Sun");
        go->transform().SetForward(glm::normalize(direction));
        return go->AddComponent<engine::Light>();
    }
    static engine::GameObject* AddShape(engine::PrimitiveType type, const glm::vec3& position, const glm::vec3& scale,
                                        const glm::vec4& color, const glm::vec4& emission = engine::Color::black) {
        auto* go = engine::Primitive::Create(type, {}, nullptr, engine::Material::Create("Test", color, emission));
        go->transform().SetPosition(position);
        go->transform().SetLocalScale(scale);
        return go;
    }
    // Plain mean of the three channels, without weights or alpha: (1, 0.5, 0) gives 0.5.
    static float Brightness(const glm::vec4& c) { return (c.r + c.g + c.b) / 3.0f; }
};

/// A RuntimeTest with the real GL backend on an offscreen (surfaceless EGL) context.
class GlTest : public RuntimeTest {
protected:
    void SetUp() override {
        RuntimeTest::SetUp();
        std::string error;
        auto context = engine::EglOffscreenContext::Create(error);
        // GTEST_SKIP returns from SetUp, so `render` stays null; the test body does not run then,
        // but TearDown still does.
        if (!context) GTEST_SKIP() << "no offscreen GL context on this machine (" << error
                                   << "); install libegl-mesa0 and libgl1-mesa-dri";
        auto backend = engine::GlRenderBackend::Create(std::move(context), error);
        ASSERT_TRUE(backend) << error;
        // The runtime takes ownership through the unique_ptr; `render` only borrows the system and
        // must not be deleted here.
        render = &engine::Runtime::AddSystem(
            std::make_unique<engine::RenderSystem>(std::move(backend), engine::RenderSystem::Drawing::EveryFrame));
    }

    /// Runs one frame and reads the screen.
    engine::Bitmap Frame() {
        engine::Runtime::RunFrame(1.0f / 60.0f);
        engine::Bitmap image;
        std::string error;
        EXPECT_TRUE(render->ReadScreen(image, error)) << error;
        return image;
    }

    /// The image pixel where `camera` sees `world` (image rows run from the top).
    static glm::vec4 PixelAt(const engine::Bitmap& image, const engine::Camera& camera, const glm::vec3& world) {
        const glm::vec3 s = camera.WorldToScreenPoint(world);
        const int x = std::clamp(static_cast<int>(s.x), 0, image.width() - 1);
        // Flips y and clamps to the image: at height 180, a screen y of 0.4 gives row 179 and
        // 179.6 gives row 0. A point outside the screen reads the nearest edge pixel.
        const int y = std::clamp(image.height() - 1 - static_cast<int>(s.y), 0, image.height() - 1);
        return image.Pixel(x, y);
    }
    /// Pixel with y from the bottom, as screen coordinates are.
    static glm::vec4 ScreenPixel(const engine::Bitmap& image, int x, int y) { return image.Pixel(x, image.height() - 1 - y); }

    engine::RenderSystem* render = nullptr;
};

// Each of red, green and blue must be within the tolerance, limits included; alpha is not
// compared.
inline ::testing::AssertionResult ColorNear(const glm::vec4& actual, const glm::vec4& expected, float tolerance) {
    const glm::vec3 d = glm::abs(glm::vec3(actual) - glm::vec3(expected));
    if (d.r <= tolerance && d.g <= tolerance && d.b <= tolerance) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "colour (" << actual.r << ", " << actual.g << ", " << actual.b
                                         << ") is not within " << tolerance << " of (" << expected.r << ", "
                                         << expected.g << ", " << expected.b << ")";
}

}  // namespace rendertest

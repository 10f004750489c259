// A driving frame of a level must not touch the heap: on a phone an allocation in the frame is a
// lock and, now and then, a page fault in the middle of the 16.7 ms. Every operator new of this
// program goes through AllocationCounter, so anything the frame allocates — a string built for a
// lookup, a vector grown in a hot path, a std::function — shows up as a count.

#include <gtest/gtest.h>

#include "app/GameSystems.h"
#include "content/GameContent.h"
#include "game/level/GameManagement.h"
#include "game/vehicle/WheelDrive.h"

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneManager.h"
#include "engine/prefs/MemoryPreferenceStore.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/render/Display.h"
#include "engine/render/EglOffscreenContext.h"
#include "engine/render/GlRenderBackend.h"
#include "engine/render/QualitySettings.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/UiPainter.h"
#include "engine/ui/Text.h"

#include "tests/perf/AllocationCounter.h"

#include <memory>
#include <string>

namespace {

constexpr float kFrame = 1.0f / 60.0f;  // s, the headless frame time

// Headless (the frame lays the interface out for the null painter) and drawn on offscreen GL (the
// scene, the shadow map, the interface's batches).
enum class Drawing { Headless, Gl };

class SteadyDrivingTest : public ::testing::TestWithParam<Drawing> {
protected:
    void SetUp() override {
        engine::Runtime::Reset();
        engine::Log::SetEcho(false);
        engine::PlayerPrefs::Install(std::make_unique<engine::MemoryPreferenceStore>());
        GameSystems::Install();
        if (GetParam() == Drawing::Gl) {
            engine::Display::SetSize(640, 360);
            engine::QualitySettings::SetQualityLevel(1);
            std::string error;
            auto context = engine::EglOffscreenContext::Create(error);
            if (!context) GTEST_SKIP() << "no offscreen GL context: " << error;
            auto backend = engine::GlRenderBackend::Create(std::move(context), error);
            ASSERT_TRUE(backend) << error;
            drawn = &engine::Runtime::AddSystem(
                std::make_unique<engine::RenderSystem>(std::move(backend), engine::RenderSystem::Drawing::EveryFrame));
        } else {
            engine::Runtime::AddSystem(std::make_unique<engine::RenderSystem>());
        }
        GameContent::Register();
    }

    void TearDown() override {
        perftest::AllocationCounter::Stop();
        engine::Runtime::Reset();
        engine::PlayerPrefs::Install(nullptr);
        engine::Display::SetSize(engine::Display::kDefaultWidth, engine::Display::kDefaultHeight);
    }

    /// The first time a character is drawn its glyph is rasterised into the atlas: a one-time cost,
    /// like loading, not the steady state. The clock's characters are drawn once before counting.
    void DrawClockCharactersOnce() {
        if (!drawn) return;
        const int id = drawn->AddOverlay([](engine::UiPainter& painter) {
            for (engine::FontStyle style : {engine::FontStyle::Normal, engine::FontStyle::Bold}) {
                engine::TextStyle text;
                text.fontStyle = style;
                painter.DrawText("0123456789:.", engine::Rect(0.0f, 0.0f, 400.0f, 60.0f), text);
            }
        });
        Run(1);
        drawn->RemoveOverlay(id);
    }

    engine::RenderSystem* drawn = nullptr;  // the GL renderer, when drawing

    static void Run(int frames) {
        for (int i = 0; i < frames; ++i) engine::Runtime::RunFrame(kFrame);
    }

    /// Operator-new calls made by the next `frames` frames.
    static long AllocationsOver(int frames) {
        perftest::AllocationCounter::Start();
        Run(frames);
        return perftest::AllocationCounter::Stop();
    }
};

TEST_P(SteadyDrivingTest, CounterSeesAnAllocationMadeInsideAFrame) {
    // Without this the zero below could come from a counter that never counts.
    perftest::AllocationCounter::Start();
    static std::string* volatile probe = nullptr;
    probe = new std::string(64, 'x');
    const long seen = perftest::AllocationCounter::Stop();
    delete probe;
    EXPECT_GE(seen, 1);
}

TEST_P(SteadyDrivingTest, DrivingFramesOfLevel1AllocateNothing) {
    engine::SceneManager::LoadScene("Level1");
    Run(210);  // 3.5 s: the scene starts and counts "Ready", "Go"
    ASSERT_TRUE(GameManagement::instance) << "Level1 did not start";
    GameManagement& level = *GameManagement::instance;
    ASSERT_TRUE(level.wheelDrive) << "Level1 has no player vehicle";
    level.gas();
    Run(60);  // a second on the gas: the clock runs, the sensors and the camera have work

    ASSERT_TRUE(level.timerText) << "Level1 has no clock";
    const std::string clockBefore = level.timerText->text;

    DrawClockCharactersOnce();
    const long made = AllocationsOver(60);

    // The frames counted must have been driving ones, not a car stuck at the spawn point, and the
    // clock must have changed in them: its re-layout is the path most likely to allocate.
    EXPECT_GT(level.wheelDrive->speed, 1.0f);
    EXPECT_FALSE(level.isFinished);
    EXPECT_NE(level.timerText->text, clockBefore) << "the clock did not change while counting";
    // None: the interface lays the clock out again in its own storage, and the font's lookup
    // tables have their room from the start.
    EXPECT_EQ(made, 0) << "allocations in 60 driving frames of Level1";
}

INSTANTIATE_TEST_SUITE_P(Drawings, SteadyDrivingTest, ::testing::Values(Drawing::Headless, Drawing::Gl),
                         [](const ::testing::TestParamInfo<Drawing>& info) {
                             return info.param == Drawing::Gl ? std::string("Gl") : std::string("Headless");
                         });

}  // namespace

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
#include "engine/render/RenderSystem.h"
#include "engine/ui/Text.h"

#include "tests/perf/AllocationCounter.h"

#include <memory>
#include <string>

namespace {

constexpr float kFrame = 1.0f / 60.0f;  // s, the headless frame time

class SteadyDrivingTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Runtime::Reset();
        engine::Log::SetEcho(false);
        engine::PlayerPrefs::Install(std::make_unique<engine::MemoryPreferenceStore>());
        GameSystems::Install();
        engine::Runtime::AddSystem(std::make_unique<engine::RenderSystem>());
        GameContent::Register();
    }

    void TearDown() override {
        perftest::AllocationCounter::Stop();
        engine::Runtime::Reset();
        engine::PlayerPrefs::Install(nullptr);
    }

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

TEST_F(SteadyDrivingTest, CounterSeesAnAllocationMadeInsideAFrame) {
    // Without this the zero below could come from a counter that never counts.
    perftest::AllocationCounter::Start();
    static std::string* volatile probe = nullptr;
    probe = new std::string(64, 'x');
    const long seen = perftest::AllocationCounter::Stop();
    delete probe;
    EXPECT_GE(seen, 1);
}

TEST_F(SteadyDrivingTest, DrivingFramesOfLevel1StayUnderTheAllocationCeiling) {
    engine::SceneManager::LoadScene("Level1");
    Run(210);  // 3.5 s: the scene starts and counts "Ready", "Go"
    ASSERT_TRUE(GameManagement::instance) << "Level1 did not start";
    GameManagement& level = *GameManagement::instance;
    ASSERT_TRUE(level.wheelDrive) << "Level1 has no player vehicle";
    level.gas();
    Run(60);  // a second on the gas: the clock runs, the sensors and the camera have work

    ASSERT_TRUE(level.timerText) << "Level1 has no clock";
    const std::string clockBefore = level.timerText->text;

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

}  // namespace

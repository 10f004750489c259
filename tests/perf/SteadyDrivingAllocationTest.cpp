// A driving frame of a level must not touch the heap: on a phone an allocation in the frame is a
// lock and, now and then, a page fault in the middle of the 16.7 ms. Every operator new of this
// program goes through the counter below, so anything the frame allocates — a string built for a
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

#include <atomic>
#include <cstdlib>
#include <memory>
#include <new>
#include <string>

namespace {

std::atomic<bool> counting{false};
std::atomic<long> allocations{0};

void* Allocate(std::size_t size) {
    if (counting.load(std::memory_order_relaxed)) allocations.fetch_add(1, std::memory_order_relaxed);
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}

void* AllocateAligned(std::size_t size, std::align_val_t align) {
    if (counting.load(std::memory_order_relaxed)) allocations.fetch_add(1, std::memory_order_relaxed);
    const std::size_t a = static_cast<std::size_t>(align);
    if (void* p = std::aligned_alloc(a, (size + a - 1) / a * a)) return p;
    throw std::bad_alloc();
}

}  // namespace

void* operator new(std::size_t size) { return Allocate(size); }
void* operator new[](std::size_t size) { return Allocate(size); }
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
    try {
        return Allocate(size);
    } catch (...) {
        return nullptr;
    }
}
void* operator new[](std::size_t size, const std::nothrow_t& tag) noexcept { return operator new(size, tag); }
void* operator new(std::size_t size, std::align_val_t align) { return AllocateAligned(size, align); }
void* operator new[](std::size_t size, std::align_val_t align) { return AllocateAligned(size, align); }
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }
void operator delete(void* p, std::align_val_t) noexcept { std::free(p); }
void operator delete[](void* p, std::align_val_t) noexcept { std::free(p); }
void operator delete(void* p, std::size_t, std::align_val_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t, std::align_val_t) noexcept { std::free(p); }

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
        counting = false;
        engine::Runtime::Reset();
        engine::PlayerPrefs::Install(nullptr);
    }

    static void Run(int frames) {
        for (int i = 0; i < frames; ++i) engine::Runtime::RunFrame(kFrame);
    }

    /// Operator-new calls made by the next `frames` frames.
    static long AllocationsOver(int frames) {
        allocations = 0;
        counting = true;
        Run(frames);
        counting = false;
        return allocations.load();
    }
};

TEST_F(SteadyDrivingTest, CounterSeesAnAllocationMadeInsideAFrame) {
    // Without this the zero below could come from a counter that never counts.
    allocations = 0;
    counting = true;
    static std::string* volatile probe = nullptr;
    probe = new std::string(64, 'x');
    counting = false;
    delete probe;
    EXPECT_GE(allocations.load(), 1);
}

TEST_F(SteadyDrivingTest, DrivingFramesOfLevel1StayUnderTheAllocationCeiling) {
    engine::SceneManager::LoadScene("Level1");
    Run(210);  // 3.5 s: the scene starts and counts "Ready", "Go"
    ASSERT_TRUE(GameManagement::instance) << "Level1 did not start";
    GameManagement& level = *GameManagement::instance;
    ASSERT_TRUE(level.wheelDrive) << "Level1 has no player vehicle";
    level.gas();
    Run(60);  // a second on the gas: the clock runs, the sensors and the camera have work

    const long made = AllocationsOver(60);

    // The frames counted must have been driving ones, not a car stuck at the spawn point.
    EXPECT_GT(level.wheelDrive->speed, 1.0f);
    EXPECT_FALSE(level.isFinished);
    // The goal is none. What is left (five in a second): the re-layout of the texts that change
    // while driving (the clock's digits). The ceiling holds what was reached, so a new allocation
    // in the frame fails here.
    constexpr long kCeiling = 5;
    EXPECT_LE(made, kCeiling) << "allocations in 60 driving frames of Level1";
}

}  // namespace

// A running level must not allocate per frame: a few hundred behaviours, repeating calls,
// routines and a system, counted with a replaced global operator new.

#include "CoreTestSupport.h"

#include "engine/core/Routine.h"
#include "engine/core/RuntimeSystem.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <new>

namespace {
std::atomic<bool> counting{false};
std::atomic<long> allocations{0};
}  // namespace

void* operator new(std::size_t size) {
    if (counting.load(std::memory_order_relaxed)) allocations.fetch_add(1, std::memory_order_relaxed);
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}
// Not inlined: GCC would otherwise see free() meet a pointer from operator new and warn.
__attribute__((noinline)) void operator delete(void* p) noexcept { std::free(p); }
__attribute__((noinline)) void operator delete(void* p, std::size_t) noexcept { std::free(p); }

using namespace engine;
using namespace coretest;

namespace {

struct Mover : Behaviour {
    float speed = 1.0f;
    int calls = 0;
    void FixedUpdate() override { transform().Translate({0, 0, speed * Time::deltaTime}); }
    void Update() override { transform().Rotate({0, 10.0f * Time::deltaTime, 0}); }
    void LateUpdate() override { ++calls; }
};

Routine Blink(GameObject* light) {
    for (;;) {
        co_await WaitForSeconds{0.25f};
        light->SetActive(!light->activeSelf());
        co_await NextFrame{};
    }
}

struct StepCounter : RuntimeSystem {
    int steps = 0;
    void PhysicsStep(float) override { ++steps; }
};

class SteadyStateTest : public CoreTest {};

TEST_F(SteadyStateTest, FramesOfARunningLevelDoNotAllocate) {
    Runtime::EmplaceSystem<StepCounter>();
    std::vector<Mover*> movers;
    for (int i = 0; i < 300; ++i) {
        GameObject* go = GameObject::Create("obstacle");
        GameObject* light = go->AddChild("light");
        Mover* m = go->AddComponent<Mover>();
        movers.push_back(m);
        if (i % 10 == 0) {
            m->InvokeRepeating([m] { m->speed = -m->speed; }, 0.0f, 0.5f);
            m->StartCoroutine(Blink(light));
        }
    }
    Frames(30);  // past Start, capacities settled

    allocations = 0;
    counting = true;
    Frames(120);
    counting = false;
    EXPECT_EQ(allocations.load(), 0);
    EXPECT_EQ(movers.back()->calls, 150);
    EXPECT_EQ(Runtime::GetSystem<StepCounter>()->steps, 125);
}

}  // namespace

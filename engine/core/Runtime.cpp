/*
 * Runs the game one frame at a time and tears the whole engine down again. The list of systems may
 * change while a frame is walking it, so additions go to the end and removals during a frame leave
 * a null slot that is compacted once the frame's work is done. A file-level flag records that a
 * frame is running; RemoveSystem reads it to choose between erasing and deferring, and RunFrame
 * and Reset assert on it.
 */
#include "engine/core/Runtime.h"

#include "engine/core/Behaviour.h"
#include "engine/core/FrameClock.h"
#include "engine/core/Lifecycle.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Resources.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Scheduler.h"
#include "engine/core/Time.h"

#include <algorithm>
#include <cassert>

namespace engine {

namespace {
std::vector<std::unique_ptr<RuntimeSystem>> systemList;
std::vector<std::unique_ptr<RuntimeSystem>> retiring;  // removed during the frame
bool removedDuringFrame = false;
bool frameRunning = false;
bool quitAsked = false;
}  // namespace

const std::vector<std::unique_ptr<RuntimeSystem>>& Runtime::systems() { return systemList; }

template <class F>
void Runtime::ForEachSystem(F&& fn) {
    // The count is taken once and slots are read by index, so fn may add a system even if the
    // vector reallocates. With three systems, a fourth added during BeginFrame misses that pass
    // but is reached by the same frame's Render.
    const std::size_t n = systemList.size();
    for (std::size_t i = 0; i < n; ++i)
        if (RuntimeSystem* s = systemList[i].get()) fn(*s);
}

void Runtime::RunFrame(float unscaledDt) {
    assert(!frameRunning && "RunFrame called from inside a frame");
    // A destructor clears the flag, so it is also cleared when an exception leaves the frame.
    struct FrameFlag {
        FrameFlag() { frameRunning = true; }
        ~FrameFlag() { frameRunning = false; }
    } flag;

    FrameClock::BeginFrame(unscaledDt);
    ForEachSystem([](RuntimeSystem& s) { s.BeginFrame(); });
    Lifecycle::RunStartPhase();
    while (FrameClock::NextFixedStep()) {
        // Read again for each step, so a change made by one step's FixedUpdate reaches the next
        // step's physics.
        const float dt = Time::fixedDeltaTime;
        ForEachSystem([dt](RuntimeSystem& s) { s.PhysicsStep(dt); });
        Lifecycle::CallEach(&Behaviour::FixedUpdate);
        Scheduler::ResumeAfterFixedStep();
    }
    Lifecycle::CallEach(&Behaviour::Update);
    Scheduler::RunDelayedCalls();
    Scheduler::ResumeRoutines();
    Lifecycle::CallEach(&Behaviour::LateUpdate);
    ForEachSystem([](RuntimeSystem& s) { s.Render(); });
    Lifecycle::DestroyPending();
    SceneManager::ApplyPendingLoads();
    Lifecycle::DestroyPending();

    // The last pass over the list is over, so slots may shift now without a loop skipping a
    // system.
    if (removedDuringFrame) {
        retiring.clear();
        systemList.erase(std::remove(systemList.begin(), systemList.end(), nullptr), systemList.end());
        removedDuringFrame = false;
    }
}

bool Runtime::inFrame() { return frameRunning; }

void Runtime::Add(std::unique_ptr<RuntimeSystem> system) { systemList.push_back(std::move(system)); }

// A system that is not in the list is ignored. After a removal during a frame, GetSystem stops
// finding the system at once, because dynamic_cast on the empty slot yields null.
void Runtime::RemoveSystem(RuntimeSystem& system) {
    auto it = std::find_if(systemList.begin(), systemList.end(), [&](const auto& s) { return s.get() == &system; });
    if (it == systemList.end()) return;
    if (frameRunning) {
        // The loop may be inside this very system; it is kept alive and its slot left empty until
        // the frame is over, so the loop's indices hold.
        retiring.push_back(std::move(*it));
        removedDuringFrame = true;
    } else {
        systemList.erase(it);
    }
}

void Runtime::SendApplicationPause(bool paused) {
    Lifecycle::Broadcast([paused](Behaviour& b) { b.OnApplicationPause(paused); });
}

void Runtime::SendApplicationQuit() {
    Lifecycle::Broadcast([](Behaviour& b) { b.OnApplicationQuit(); });
}

void Runtime::RequestQuit() { quitAsked = true; }

bool Runtime::quitRequested() { return quitAsked; }

void Runtime::Reset() {
    assert(!frameRunning && "Runtime::Reset during a frame");
    Scheduler::Reset();  // routine frames first: their locals may point at objects
    SceneManager::Reset();
    Lifecycle::Reset();
    Resources::Reset();
    // Objects are gone, so no component destructor can reach a system any more.
    while (!systemList.empty()) systemList.pop_back();
    retiring.clear();
    removedDuringFrame = false;
    quitAsked = false;
    FrameClock::Reset();
    Random::Seed(Random::kDefaultSeed);
    Log::Clear();
}

}  // namespace engine

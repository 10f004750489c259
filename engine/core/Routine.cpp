#include "engine/core/Routine.h"

#include "engine/core/FrameClock.h"
#include "engine/core/Log.h"

#include <exception>
#include <string>

namespace engine {

Routine& Routine::operator=(Routine&& other) noexcept {
    if (this != &other) {
        if (handle_) handle_.destroy();
        handle_ = std::exchange(other.handle_, {});
    }
    return *this;
}

Routine::~Routine() {
    if (handle_) handle_.destroy();
}

void Routine::promise_type::unhandled_exception() {
    // Game code does not throw by design; if something does, the routine ends and the game goes on.
    try {
        throw;
    } catch (const std::exception& e) {
        Log::Error(std::string("routine stopped by an exception: ") + e.what());
    } catch (...) {
        Log::Error("routine stopped by an exception");
    }
}

std::suspend_always Routine::promise_type::await_transform(WaitForSeconds w) {
    wait = Wait::Seconds;
    sinceFrame = FrameClock::frameCount();
    resumeAt = FrameClock::now() + static_cast<double>(w.seconds);
    return {};
}

std::suspend_always Routine::promise_type::await_transform(WaitForSecondsRealtime w) {
    wait = Wait::Realtime;
    sinceFrame = FrameClock::frameCount();
    resumeAt = FrameClock::realtime() + static_cast<double>(w.seconds);
    return {};
}

std::suspend_always Routine::promise_type::await_transform(NextFrame) {
    wait = Wait::NextFrame;
    sinceFrame = FrameClock::frameCount();
    return {};
}

std::suspend_always Routine::promise_type::await_transform(WaitForFixedUpdate) {
    wait = Wait::FixedUpdate;
    sinceFixedStep = FrameClock::fixedStepCount();
    return {};
}

bool Routine::promise_type::ChildAwaiter::await_suspend(Handle parentHandle) {
    parentHandle.promise().wait = Wait::Child;
    parentHandle.promise().child = child;
    child.promise().parent = parentHandle;
    child.resume();  // up to its first wait, like StartCoroutine
    Handle top = parentHandle;
    while (top.promise().parent) top = top.promise().parent;
    if (!child.done() || top.promise().stopped) return true;  // the scheduler takes it from here
    parentHandle.promise().child = {};
    parentHandle.promise().wait = Wait::None;
    child.destroy();
    return false;  // finished at once: carry on without a frame's delay
}

}  // namespace engine

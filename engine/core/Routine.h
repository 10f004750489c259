#pragma once

#include <coroutine>
#include <cstdint>
#include <utility>

namespace engine {

// What a routine can wait for. Each resumes the routine in the routine phase of the frame loop
// (after Update and the delayed calls), never in the frame in which it was awaited.

/// Scaled seconds: stretched by Time::timeScale, never completes while the game is paused (0).
struct WaitForSeconds {
    float seconds;
};
/// Unscaled seconds: runs on through a pause.
struct WaitForSecondsRealtime {
    float seconds;
};
/// The next frame's routine phase.
struct NextFrame {};
/// Right after FixedUpdate of the next fixed step (none while time is paused).
struct WaitForFixedUpdate {};

/// The return type of a resumable routine:
///
///     engine::Routine CloseLockScreen(GameObject* screen) {
///         co_await engine::WaitForSeconds{closeTime};
///         screen->SetActive(false);
///     }
///     ...
///     StartCoroutine(CloseLockScreen(lockScreen));
///
/// StartCoroutine runs the body at once up to its first co_await; the scheduler resumes it from
/// then on. `co_await OtherRoutine()` runs a nested routine to its end and then carries on in the
/// same step. A routine stops (its frame is destroyed, locals and all) when it returns, when its
/// Behaviour's GameObject is deactivated or destroyed, or on StopCoroutine/StopAllCoroutines;
/// disabling only the Behaviour does not stop it. Parameters are copied into the frame, but what
/// they point at is not: pass Refs or values, not references to locals of the caller.
/// A Routine that is never started is destroyed unrun.
class [[nodiscard]] Routine {
public:
    struct promise_type;
    using Handle = std::coroutine_handle<promise_type>;

    enum class Wait : uint8_t { None, NextFrame, Seconds, Realtime, FixedUpdate, Child };

    struct promise_type {
        Wait wait = Wait::None;
        uint64_t sinceFrame = 0;      // frame count when the wait began
        uint64_t sinceFixedStep = 0;  // fixed step count when the wait began
        double resumeAt = 0.0;        // scaled or unscaled seconds, per `wait`
        bool stopped = false;         // set on the outermost frame when the routine is stopped
        Handle child;                 // nested routine being awaited
        Handle parent;                // routine awaiting this one

        Routine get_return_object() { return Routine(Handle::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception();

        std::suspend_always await_transform(WaitForSeconds w);
        std::suspend_always await_transform(WaitForSecondsRealtime w);
        std::suspend_always await_transform(NextFrame);
        std::suspend_always await_transform(WaitForFixedUpdate);

        struct ChildAwaiter {
            Handle child;
            bool await_ready() const noexcept { return !child; }
            bool await_suspend(Handle parent);
            void await_resume() const noexcept {}
        };
        ChildAwaiter await_transform(Routine&& nested) { return ChildAwaiter{nested.release()}; }
    };

    Routine(Routine&& other) noexcept : handle_(std::exchange(other.handle_, {})) {}
    Routine& operator=(Routine&& other) noexcept;
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine();

    /// Hands the coroutine frame over (to the scheduler or to an awaiting routine).
    Handle release() { return std::exchange(handle_, {}); }

private:
    explicit Routine(Handle handle) : handle_(handle) {}
    Handle handle_;
};

}  // namespace engine

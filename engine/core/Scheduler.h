#pragma once

#include "engine/core/ObjectHandle.h"
#include "engine/core/Routine.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class Behaviour;

/// Delayed calls and routines, each owned by a Behaviour and gone with it (core-internal; game
/// code uses Behaviour::Invoke and StartCoroutine). Entries are stable while a phase runs, so a
/// call may schedule, cancel or stop anything, itself included; what it schedules waits for the
/// next frame. Stopped entries are swept after the phase.
class Scheduler {
public:
    static void ScheduleCall(Behaviour& owner, std::function<void()> fn, float delaySeconds, float rateSeconds,
                             std::string_view tag);
    /// `tag` null: every call of the owner.
    static void CancelCalls(const Behaviour& owner, const std::string_view* tag);
    static bool HasCalls(const Behaviour& owner, const std::string_view* tag);

    static uint64_t StartRoutine(Behaviour& owner, Routine routine);
    static void StopRoutine(const Behaviour& owner, uint64_t id);
    static void StopRoutines(const Behaviour& owner);
    /// Stops the owner's routines and calls (it is being destroyed).
    static void ForgetOwner(const Behaviour& owner);

    /// Frame loop phases.
    static void RunDelayedCalls();
    static void ResumeRoutines();
    static void ResumeAfterFixedStep();

    static std::size_t routineCount();
    static std::size_t callCount();
    static void Reset();

private:
    struct Call {
        ObjectHandle owner;
        std::function<void()> fn;
        double due;
        double rate;  // <= 0: once
        uint64_t scheduledFrame;
        std::string tag;
        bool dead = false;
    };
    struct Entry {
        ObjectHandle owner;
        uint64_t id;
        Routine::Handle top;
        bool dead = false;
    };

    static bool OwnerCanRun(ObjectHandle owner, bool needsActive);
    static void Advance(Entry& entry);
    static void Kill(Entry& entry);
    static void Sweep();
    static void DestroyChain(Routine::Handle top);

    static inline std::vector<std::unique_ptr<Call>> calls_;
    static inline std::vector<std::unique_ptr<Entry>> routines_;
    static inline uint64_t nextRoutineId_ = 1;
    static inline int running_ = 0;  // calls or routine bodies on the stack: nothing may be swept
    static inline bool sweepCalls_ = false;
    static inline bool sweepRoutines_ = false;
};

}  // namespace engine

/*
 * Runs delayed calls and coroutines for behaviours, and copes with user code that schedules,
 * cancels or stops work while the lists are being walked. Cancelling and stopping just mark an
 * entry dead; Sweep erases it once running_, the depth of user code in progress, is back to zero.
 * Owners are held as handles and resolved before each run, so work of a destroyed behaviour ends
 * by itself. A routine entry points at the outermost coroutine frame, and the nested ones are
 * reached through the child links in their promises.
 */
#include "engine/core/Scheduler.h"

#include "engine/core/Behaviour.h"
#include "engine/core/FrameClock.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/ObjectRegistry.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace engine {

namespace {
// Leaves a little room for float time sums: a wait of 0.5 s set at t = 1.0 must be ready at
// the frame whose time reads 1.5.
constexpr double kTimeSlack = 1e-6;

// Negative, NaN and infinite delays become 0, which means the next frame.
float SafeSeconds(float s) { return std::isfinite(s) && s > 0.0f ? s : 0.0f; }

using Handle = Routine::Handle;

// The innermost routine holds the wait that counts; those above it are merely waiting for their
// child.
Handle Deepest(Handle h) {
    while (h.promise().child) h = h.promise().child;
    return h;
}
}  // namespace

// ---- delayed calls -------------------------------------------------------------------------

void Scheduler::ScheduleCall(Behaviour& owner, std::function<void()> fn, float delaySeconds, float rateSeconds,
                             std::string_view tag) {
    // A rate of 0 means a single call. NaN compares unequal to 0, so it counts as repeating and is
    // rejected by the check below.
    const bool repeating = rateSeconds != 0.0f;
    if (repeating && !(std::isfinite(rateSeconds) && rateSeconds > 0.0f)) {
        Log::Error("InvokeRepeating on '" + owner.gameObject().name + "': the rate must be above 0 s (got " +
                   std::to_string(rateSeconds) + "); nothing was scheduled");
        return;
    }
    // An empty function is dropped here, since calling it later would throw.
    if (owner.isMarkedForDestroy() || !fn) return;
    auto call = std::make_unique<Call>();
    call->owner = owner.handle();
    call->fn = std::move(fn);
    call->due = FrameClock::now() + SafeSeconds(delaySeconds);
    call->rate = repeating ? rateSeconds : 0.0;
    call->scheduledFrame = FrameClock::frameCount();
    call->tag = std::string(tag);
    calls_.push_back(std::move(call));
}

// A null tag matches every call of the owner.
void Scheduler::CancelCalls(const Behaviour& owner, const std::string_view* tag) {
    for (auto& c : calls_)
        if (c->owner == owner.handle() && !c->dead && (!tag || c->tag == *tag)) {
            c->dead = true;
            sweepCalls_ = true;
        }
}

bool Scheduler::HasCalls(const Behaviour& owner, const std::string_view* tag) {
    for (const auto& c : calls_)
        if (c->owner == owner.handle() && !c->dead && (!tag || c->tag == *tag)) return true;
    return false;
}

// Delayed calls pass false and run even on inactive objects; routines pass true and are stopped
// there. The cast relies on owner handles being taken from Behaviours, as both scheduling
// functions do.
bool Scheduler::OwnerCanRun(ObjectHandle owner, bool needsActive) {
    const Object* o = ObjectRegistry::Resolve(owner);
    if (!o || o->isMarkedForDestroy()) return false;
    return !needsActive || static_cast<const Behaviour*>(o)->gameObject().activeInHierarchy();
}

void Scheduler::RunDelayedCalls() {
    const uint64_t frame = FrameClock::frameCount();
    const double now = FrameClock::now();
    const std::size_t n = calls_.size();  // calls scheduled from here on wait for the next frame
    ++running_;
    for (std::size_t i = 0; i < n; ++i) {
        // The Call lives on the heap, so this reference holds even if the function schedules more
        // and the vector reallocates.
        Call& c = *calls_[i];
        if (c.dead) continue;
        if (!OwnerCanRun(c.owner, false)) {
            c.dead = sweepCalls_ = true;
            continue;
        }
        // The frame test keeps a call with no delay from running in the frame that scheduled it.
        if (c.scheduledFrame >= frame || c.due > now + kTimeSlack) continue;
        if (c.rate > 0.0) {
            // Rescheduled before the call, so that the call may cancel itself. One that fell
            // behind runs once per frame rather than in a burst.
            c.due += c.rate;
            // With rate 0.5 and due 1.0, a run at 1.2 gives 1.5 and keeps the rhythm. A run at 2.3
            // would also give 1.5, already past, so the next is due at 2.8.
            if (c.due <= now) c.due = now + c.rate;
        } else {
            // Marked before it runs, so HasCalls inside the function no longer counts it.
            c.dead = sweepCalls_ = true;
        }
        c.fn();
    }
    --running_;
    Sweep();
}

// ---- routines ------------------------------------------------------------------------------

uint64_t Scheduler::StartRoutine(Behaviour& owner, Routine routine) {
    Handle h = routine.release();
    if (!h) return 0;
    auto entry = std::make_unique<Entry>();
    entry->owner = owner.handle();
    entry->id = nextRoutineId_++;
    entry->top = h;
    Entry& e = *entry;
    // Listed before the body runs, so a body that stops its owner's routines finds itself too.
    routines_.push_back(std::move(entry));
    ++running_;
    h.resume();  // up to the first wait, as the caller expects
    --running_;
    if (h.done() && !e.dead) Kill(e);
    // Read before Sweep, which may free the entry. 0 tells the caller that nothing is left to
    // stop.
    const uint64_t id = e.dead ? 0 : e.id;
    Sweep();
    return id;
}

// Does not destroy the frame, which may be the one executing. The stopped flag on the outermost
// frame makes a nested await stay suspended, leaving the whole chain for Sweep to destroy.
void Scheduler::Kill(Entry& entry) {
    if (entry.dead) return;
    entry.dead = true;
    entry.top.promise().stopped = true;
    sweepRoutines_ = true;
}

void Scheduler::StopRoutine(const Behaviour& owner, uint64_t id) {
    for (auto& e : routines_)
        if (e->id == id && e->owner == owner.handle()) Kill(*e);
}

void Scheduler::StopRoutines(const Behaviour& owner) {
    for (auto& e : routines_)
        if (e->owner == owner.handle()) Kill(*e);
}

void Scheduler::ForgetOwner(const Behaviour& owner) {
    StopRoutines(owner);
    CancelCalls(owner, nullptr);
}

// If A awaits B and B awaits C, C is resumed first. When C finishes it is destroyed and B goes on;
// if B finishes too, A goes on, all in one call. Finishing A kills the entry.
void Scheduler::Advance(Entry& entry) {
    Handle h = Deepest(entry.top);
    ++running_;
    h.resume();
    // A finished nested routine hands over to the one awaiting it, in the same step.
    while (h.done() && !entry.dead) {
        Handle parent = h.promise().parent;
        if (!parent) {
            Kill(entry);
            break;
        }
        // The link is cleared before the child is destroyed, so Deepest and DestroyChain never
        // follow it to a freed frame.
        parent.promise().child = {};
        parent.promise().wait = Routine::Wait::None;
        h.destroy();
        h = parent;
        h.resume();
    }
    --running_;
}

void Scheduler::ResumeRoutines() {
    const uint64_t frame = FrameClock::frameCount();
    const double now = FrameClock::now();
    const double real = FrameClock::realtime();
    const std::size_t n = routines_.size();
    for (std::size_t i = 0; i < n; ++i) {
        Entry& e = *routines_[i];
        if (e.dead) continue;
        if (!OwnerCanRun(e.owner, true)) {
            Kill(e);
            continue;
        }
        const auto& p = Deepest(e.top).promise();
        bool ready = false;
        switch (p.wait) {
            // Every wait also needs a later frame, so WaitForSeconds{0} resumes in the next frame
            // and not in this one.
            case Routine::Wait::NextFrame: ready = frame > p.sinceFrame; break;
            case Routine::Wait::Seconds: ready = frame > p.sinceFrame && now + kTimeSlack >= p.resumeAt; break;
            case Routine::Wait::Realtime: ready = frame > p.sinceFrame && real + kTimeSlack >= p.resumeAt; break;
            case Routine::Wait::FixedUpdate:
            case Routine::Wait::Child:
            case Routine::Wait::None: ready = false; break;
        }
        if (ready) Advance(e);
    }
    Sweep();
}

void Scheduler::ResumeAfterFixedStep() {
    const uint64_t step = FrameClock::fixedStepCount();
    const std::size_t n = routines_.size();
    for (std::size_t i = 0; i < n; ++i) {
        Entry& e = *routines_[i];
        if (e.dead) continue;
        const auto& p = Deepest(e.top).promise();
        // Tested before the owner, so routines with other waits are left to ResumeRoutines. A wait
        // begun at step count 7 needs count 8, so a routine that awaits again here runs once per
        // step.
        if (p.wait != Routine::Wait::FixedUpdate || step <= p.sinceFixedStep) continue;
        if (!OwnerCanRun(e.owner, true)) {
            Kill(e);
            continue;
        }
        Advance(e);
    }
    Sweep();
}

// Gathers the handles first, because a destroyed frame's child link can no longer be read, then
// destroys from the innermost outwards.
void Scheduler::DestroyChain(Handle top) {
    std::vector<Handle> chain;
    for (Handle h = top; h; h = h.promise().child) chain.push_back(h);
    for (auto it = chain.rbegin(); it != chain.rend(); ++it) it->destroy();
}

void Scheduler::Sweep() {
    // Inside user code a sweep could free the very function or frame that is executing; the
    // outermost caller sweeps instead.
    if (running_ > 0) return;
    if (sweepCalls_) {
        calls_.erase(std::remove_if(calls_.begin(), calls_.end(), [](const auto& c) { return c->dead; }), calls_.end());
        sweepCalls_ = false;
    }
    if (sweepRoutines_) {
        sweepRoutines_ = false;
        // Destroying a frame runs its locals' destructors, which might stop more routines; those
        // are only marked and go in the next sweep.
        std::vector<Handle> doomed;
        auto keep = std::remove_if(routines_.begin(), routines_.end(), [&](const auto& e) {
            if (e->dead) doomed.push_back(e->top);
            return e->dead;
        });
        // The entries leave the list before their frames are destroyed, so a destructor that stops
        // routines cannot reach a frame already going.
        routines_.erase(keep, routines_.end());
        ++running_;
        for (Handle h : doomed) DestroyChain(h);
        --running_;
    }
}

std::size_t Scheduler::routineCount() {
    return static_cast<std::size_t>(
        std::count_if(routines_.begin(), routines_.end(), [](const auto& e) { return !e->dead; }));
}

std::size_t Scheduler::callCount() {
    return static_cast<std::size_t>(std::count_if(calls_.begin(), calls_.end(), [](const auto& c) { return !c->dead; }));
}

void Scheduler::Reset() {
    running_ = 1;  // no sweeping from destructors while the frames go
    for (auto& e : routines_) DestroyChain(e->top);
    routines_.clear();
    running_ = 0;
    calls_.clear();
    sweepCalls_ = sweepRoutines_ = false;
    // Starts at 1 because 0 is what StartRoutine returns for no running routine.
    nextRoutineId_ = 1;
}

}  // namespace engine

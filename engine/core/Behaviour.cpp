/*
 * Connects a component to the runtime: Lifecycle is told when it is created, destroyed or toggled,
 * and Scheduler handles its routines and delayed calls. The component passes itself along with
 * each request, which ties the work to its owner.
 */
#include "engine/core/Behaviour.h"

#include "engine/core/GameObject.h"
#include "engine/core/Lifecycle.h"
#include "engine/core/Log.h"
#include "engine/core/Scheduler.h"

namespace engine {

// Runs before the derived part exists, so a hook called from here would reach the empty base
// version.
Behaviour::Behaviour() { Lifecycle::Register(*this); }

Behaviour::~Behaviour() { Lifecycle::Unregister(*this); }

void Behaviour::SetEnabled(bool enabled) {
    if (enabled_ == enabled) return;
    // Stored before Refresh, and an unchanged value returns above, so repeated calls do not reach
    // Lifecycle.
    enabled_ = enabled;
    Lifecycle::Refresh(*this);
}

RoutineId Behaviour::StartCoroutine(Routine routine) {
    if (isMarkedForDestroy()) return 0;
    if (!gameObject().activeInHierarchy()) {
        Log::Error("StartCoroutine: '" + gameObject().name + "' is inactive; the routine was not started");
        return 0;
    }
    return Scheduler::StartRoutine(*this, std::move(routine));
}

void Behaviour::StopCoroutine(RoutineId id) { Scheduler::StopRoutine(*this, id); }

void Behaviour::StopAllCoroutines() { Scheduler::StopRoutines(*this); }

void Behaviour::ScheduleCall(std::function<void()> fn, float delaySeconds, float rateSeconds, std::string_view tag) {
    Scheduler::ScheduleCall(*this, std::move(fn), delaySeconds, rateSeconds, tag);
}

// Null means no tag was given, which is distinct from a pointer to an empty tag.
void Behaviour::CancelInvoke() { Scheduler::CancelCalls(*this, nullptr); }

void Behaviour::CancelInvoke(std::string_view tag) { Scheduler::CancelCalls(*this, &tag); }

bool Behaviour::IsInvoking() const { return Scheduler::HasCalls(*this, nullptr); }

bool Behaviour::IsInvoking(std::string_view tag) const { return Scheduler::HasCalls(*this, &tag); }

}  // namespace engine

#include "game/services/ShowAnimationEvents.h"

namespace {
constexpr const char* kTag = "ShowAnimationEvents";
}

void ShowAnimationEvents::OnEnable() {
    // Game time, as an animation runs: a paused game holds the remaining events.
    for (const Event& event : events)
        if (event.call) Invoke(event.call, event.time, kTag);
}

void ShowAnimationEvents::OnDisable() {
    // Delayed calls outlive a hidden object; an animation that is not shown fires nothing.
    CancelInvoke(kTag);
}

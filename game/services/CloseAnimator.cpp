/*
 * Freezes an object's animation by disabling the behaviour that plays it, either the wired one or
 * the first other one found in Start.
 */
#include "game/services/CloseAnimator.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

void CloseAnimator::Start() {
    if (anim) return;
    for (auto* behaviour : gameObject().GetComponents<engine::Behaviour>()) {
        // Picking itself would make the event disable this component instead.
        if (behaviour == this) continue;
        anim = engine::Ref<engine::Behaviour>(behaviour);
        return;
    }
}

void CloseAnimator::CloseCurrentAnimation() {
    if (engine::Behaviour* player = anim.get()) {
        player->SetEnabled(false);
        return;
    }
    engine::Log::Warning("CloseAnimator on \"" + gameObject().name + "\": no animation to stop.");
}

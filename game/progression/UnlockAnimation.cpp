/*
 * Plays a lock screen's opening from one clock that OnEnable rewinds and Update advances up to the
 * duration; Apply sets the padlock, the fade and the Animator values from the elapsed fraction.
 */
#include "game/progression/UnlockAnimation.h"

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/ui/CanvasGroup.h"

#include <algorithm>
#include <cmath>

void UnlockAnimation::OnEnable() {
    time_ = 0.0f;
    Apply();
}

void UnlockAnimation::Update() {
    time_ = std::min(duration, time_ + engine::Time::deltaTime);
    Apply();
}

void UnlockAnimation::Apply() {
    const float t = duration > 0.0f ? time_ / duration : 1.0f;
    if (auto* animator = gameObject().GetComponent<engine::Animator>()) {
        animator->SetBool("Unlock", true);
        animator->SetFloat("UnlockProgress", t);
    }
    // First third: the padlock rattles; then it swells while the whole screen fades.
    if (engine::Transform* lock = transform().Find("padlock")) {
        // The swing's limit shrinks from 10 degrees to about 0.1 at the one-third mark, so the
        // padlock settles without a jump.
        const float shake = t < 0.33f ? std::sin(t * 90.0f) * 10.0f * (1.0f - t * 3.0f) : 0.0f;  // degrees
        lock->SetLocalEulerAngles({0.0f, 0.0f, shake});
        // At t = 0.5 the padlock is 1.102 times its size and the alpha near 0.75.
        const float grow = t < 0.33f ? 1.0f : 1.0f + (t - 0.33f) * 0.6f;
        lock->SetLocalScale({grow, grow, 1.0f});
    }
    if (auto* group = gameObject().GetComponent<engine::CanvasGroup>())
        group->alpha = t < 0.33f ? 1.0f : std::max(0.0f, 1.0f - (t - 0.33f) / 0.67f);
}

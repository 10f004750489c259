/*
 * Drives a stamp's fall from one clock: OnEnable rewinds it, Update advances it up to the
 * duration, and Apply derives scale, tilt and Animator values from it.
 */
#include "game/progression/StampAnimation.h"

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"

#include <algorithm>

void StampAnimation::OnEnable() {
    time_ = 0.0f;
    Apply();
}

void StampAnimation::Update() {
    time_ = std::min(duration, time_ + engine::Time::deltaTime);
    Apply();
}

void StampAnimation::Apply() {
    const float t = std::clamp(progress(), 0.0f, 1.0f);
    // Falls with growing speed (ease-in), so the landing reads as a hit rather than a fade.
    const float fall = t * t;
    // Halfway, t = 0.5 gives a fall of 0.25: with the default values the scale is 2.05 and the
    // tilt -13.5 degrees.
    const float scale = startScale + (1.0f - startScale) * fall;
    transform().SetLocalScale({scale, scale, 1.0f});
    transform().SetLocalEulerAngles({0.0f, 0.0f, endTilt + (startTilt - endTilt) * (1.0f - fall)});
    if (auto* animator = gameObject().GetComponent<engine::Animator>()) {
        animator->SetBool("Stamp", t < 1.0f);
        animator->SetFloat("StampProgress", t);
    }
}

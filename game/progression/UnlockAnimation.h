#pragma once

#include "engine/core/Behaviour.h"

namespace engine {
class Animator;
}

// The unlock animation of a season page's lock screen: enabling it plays it once. It shakes the
// padlock, grows it and fades the screen out; the season manager hides the screen when the wait of
// its close time is over, whatever the animation has reached. The state is also published on the
// lock screen's Animator ("Unlock", "UnlockProgress") for anything that listens.
class UnlockAnimation : public engine::Behaviour {
public:
    float duration = 2.2f;  ///< s, a little shorter than the 2.5 s close, so the lock is seen to vanish

    void OnEnable() override;
    void Update() override;

    float progress() const { return time_ / duration; }  ///< 0 … 1

private:
    void Apply();

    float time_ = 0.0f;
};

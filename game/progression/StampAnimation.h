#pragma once

#include "engine/core/Behaviour.h"

// The stamping of a licence stamp: enabling it plays it once. The stamp comes down large and
// tilted and lands at its authored size, as a rubber stamp hits paper. Authored disabled, so a
// stamp that is merely shown (a licence held since an earlier visit) does not play. The state is
// also published on the stamp's Animator ("Stamp", "StampProgress") for anything that listens.
class StampAnimation : public engine::Behaviour {
public:
    float duration = 0.45f;     ///< s from the lift to the landing
    float startScale = 2.4f;    ///< times the authored size at the start of the fall
    float startTilt = -18.0f;   ///< degrees about the card's normal at the start
    float endTilt = 0.0f;       ///< degrees, the angle the stamp lands at

    void OnEnable() override;
    void Update() override;

    float progress() const { return duration > 0.0f ? time_ / duration : 1.0f; }  ///< 0 … 1

private:
    void Apply();

    float time_ = 0.0f;
};

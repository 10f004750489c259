#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

// An animation event that freezes the object's animation where it stands: the component playing
// it is switched off. The engine's Animator only holds parameters; what plays a clip is a
// behaviour of its own, so `anim` is that behaviour — wired by the scene, or else the first other
// behaviour on this object, taken at start.
class CloseAnimator : public engine::Behaviour {
public:
    engine::Ref<engine::Behaviour> anim;

    void Start() override;
    void CloseCurrentAnimation();
};

#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

#include <memory>

namespace engine {
class AudioClip;
class AudioSource;
class GameObject;
}  // namespace engine

// The sounds of animated interface screens, called by their animation events (see
// ShowAnimationEvents): the three transitions of a result screen, one per star earned, and the
// warning of the countdown's last ten seconds. Each plays once, only while "Effects" is 1.
class AnimEventSounds : public engine::Behaviour {
public:
    engine::Ref<engine::AudioSource> audioSource;  ///< taken from the own object when left empty
    engine::Ref<engine::GameObject> starOne, starTwo, starThree;  ///< the result screen's stars
    std::shared_ptr<engine::AudioClip> transitionOne, transitionTwo, transitionThree, lastTenSecClip;

    void Awake() override;

    void TransitionOne();
    void TransitionTwo();
    void TransitionThree();
    // The star events: each plays the first transition, and only for a star that was earned
    // (its object exists and is shown), so the screen rings once per star.
    void TransitionOneStar();
    void TransitionTwoStar();
    void TransitionThreeStar();
    void LastTenSec();

private:
    void Play(const std::shared_ptr<engine::AudioClip>& clip);
    void PlayForStar(const engine::Ref<engine::GameObject>& star);
};

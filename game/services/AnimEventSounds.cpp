#include "game/services/AnimEventSounds.h"

#include "game/services/SoundSwitches.h"

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"

void AnimEventSounds::Awake() {
    if (!audioSource) audioSource = engine::Ref<engine::AudioSource>(GetComponent<engine::AudioSource>());
}

void AnimEventSounds::TransitionOne() {
    Play(transitionOne);
}
void AnimEventSounds::TransitionTwo() {
    Play(transitionTwo);
}
void AnimEventSounds::TransitionThree() {
    Play(transitionThree);
}
void AnimEventSounds::TransitionOneStar() {
    PlayForStar(starOne);
}
void AnimEventSounds::TransitionTwoStar() {
    PlayForStar(starTwo);
}
void AnimEventSounds::TransitionThreeStar() {
    PlayForStar(starThree);
}
void AnimEventSounds::LastTenSec() {
    Play(lastTenSecClip);
}

void AnimEventSounds::PlayForStar(const engine::Ref<engine::GameObject>& star) {
    // Every star rings the same first transition: the two others belong to the screen's own
    // movement, not to a star.
    if (star && star->activeInHierarchy()) Play(transitionOne);
}

void AnimEventSounds::Play(const std::shared_ptr<engine::AudioClip>& clip) {
    // One-shots: the events of a screen come close together and must not cut each other off.
    if (SoundSwitches::EffectsOn() && clip && audioSource) audioSource->PlayOneShot(clip);
}

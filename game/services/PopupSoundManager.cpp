/*
 * Sounds a popup's chime on enable; Awake finds the source beforehand, and OnEnable stays silent
 * if the switch is off or source or clip is missing.
 */
#include "game/services/PopupSoundManager.h"

#include "game/services/SoundSwitches.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"

void PopupSoundManager::Awake() {
    if (!audioSource) audioSource = engine::Ref<engine::AudioSource>(GetComponent<engine::AudioSource>());
}

void PopupSoundManager::OnEnable() {
    if (!SoundSwitches::EffectsOn() || !audioSource || !audioSource->clip) return;
    audioSource->Play();
}

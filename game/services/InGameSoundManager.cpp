/*
 * Gives a level's buttons their click sounds. Start finds the audio source and walks the button
 * list, Listen picks a listener by the button's tag, and a click ends in Play, which checks the
 * switch, clip and source at that moment. Buttons may join before or after Start: started_ tells
 * Join whether to attach the listener itself or leave it to Start.
 */
#include "game/services/InGameSoundManager.h"

#include "game/services/ButtonClick.h"
#include "game/services/SoundSwitches.h"

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"

void InGameSoundManager::Start() {
    if (!audioSource) audioSource = engine::Ref<engine::AudioSource>(GetComponent<engine::AudioSource>());
    for (const auto& button : allButtons)
        if (button) Listen(*button);
    started_ = true;
}

void InGameSoundManager::Join(engine::Button& button) {
    allButtons.emplace_back(&button);
    if (started_) Listen(button);
}

void InGameSoundManager::Listen(engine::Button& button) {
    const ButtonClick* tag = button.GetComponent<ButtonClick>();
    if (!tag) return;
    // The listener holds a Ref rather than a bare this, so a click arriving after the manager is
    // gone finds it empty and does nothing.
    const engine::Ref<InGameSoundManager> self(this);
    if (tag->buttonType == ButtonClick::ButtonType::SpecialClick)
        button.onClick.AddListener([self] {
            if (self) self->SpecialClick();
        });
    else if (tag->buttonType == ButtonClick::ButtonType::StandardClick)
        button.onClick.AddListener([self] {
            if (self) self->StandartClick();
        });
}

void InGameSoundManager::SpecialClick() {
    Play(specialClickClip);
}

void InGameSoundManager::StandartClick() {
    Play(standartClickClip);
}

bool InGameSoundManager::isEffectsOpen() const {
    return SoundSwitches::EffectsOn();
}

// Attaches no listeners and does not filter out buttons already listed; a tagged button listed
// twice when Start runs would sound twice per click.
void InGameSoundManager::GetAllButtons() {
    for (engine::Button* button : engine::Object::FindObjectsOfType<engine::Button>(true))
        allButtons.emplace_back(button);
}

void InGameSoundManager::Play(const std::shared_ptr<engine::AudioClip>& clip) {
    if (isEffectsOpen() && clip && audioSource) audioSource->PlayOneShot(clip);
}

/*
 * Plays the menu's interface sounds and controls whether its music is heard. Start attaches a
 * listener to each tagged button; a click goes through PlayClick to the method for its type, and
 * effects end in PlayEffect, which checks the switch and the clip. Awake claims the static
 * instance and the coin sound, and OnDestroy releases them. Music takes a separate path:
 * ToggleMenuMusic changes only the mute flag, while KeepMusicRunning starts a loop that is not yet
 * playing.
 */
#include "game/services/UISoundManager.h"

#include "game/data/CoinFeedback.h"
#include "game/services/SoundSwitches.h"
#include "game/services/languageManager.h"

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

#include <string>

engine::Ref<UISoundManager> UISoundManager::instance;

namespace {

// The buy button's caption in the words the rest of the game uses for it, or in the shown
// language: a player in Turkish sees "SATIN AL", not "BUY", and still buys something.
bool Says(const std::string& caption, const char* word, const char* key) {
    // The fixed word is compared first, so it matches even with no languageManager alive. The
    // empty-caption test below matters because Translate returns "" for a missing key, which would
    // otherwise equal an empty caption.
    if (caption == word) return true;
    const engine::Ref<languageManager> words = languageManager::Instance();
    return words && !caption.empty() && caption == words->Translate(key);
}

}  // namespace

void UISoundManager::Awake() {
    // A later controller leaves here without the coin sound, but its Start still runs and gives
    // its own buttons their clicks.
    if (instance) return;
    instance = engine::Ref<UISoundManager>(this);
    const engine::Ref<UISoundManager> self(this);
    CoinFeedback::SetCoinSound(this, [self] {
        if (self) self->PlayGainCoin();
    });
}

void UISoundManager::OnDestroy() {
    // Only the registered controller empties the static reference; destroying a second one must
    // not unregister the first.
    if (instance.get() == this) instance = {};
    CoinFeedback::Clear(this);
}

void UISoundManager::Start() {
    if (!audioSource) audioSource = engine::Ref<engine::AudioSource>(GetComponent<engine::AudioSource>());
    const engine::Ref<UISoundManager> self(this);
    for (const auto& button : allButtons) {
        if (!button) continue;
        const ButtonClick* tag = button->GetComponent<ButtonClick>();
        if (!tag) {
            engine::Log::Warning("UISoundManager: button \"" + button->gameObject().name +
                                 "\" has no ButtonClick; it stays silent");
            continue;
        }
        // The type is copied when the listener is attached, so changing the tag afterwards does
        // not change the sound of that button.
        const ButtonType type = tag->buttonType;
        button->onClick.AddListener([self, type] {
            if (self) self->PlayClick(type);
        });
    }
    ToggleMenuMusic();
}

void UISoundManager::PlayClick(ButtonType type) {
    switch (type) {
        case ButtonType::StandardClick:
            StandardClick();
            break;
        case ButtonType::SpecialClick:
            SpecialClick();
            break;
        case ButtonType::BackClick:
            BackClick();
            break;
        case ButtonType::DeactiveClick:
            DeactiveClick();
            break;
        case ButtonType::UpgradeClick:
            UpgradeClick();
            break;
        case ButtonType::PurchesClick:
            PurchesClick();
            break;
        case ButtonType::PaintClick:
            PaintClick();
            break;
        case ButtonType::BuyButton:
            BuyButtonClick();
            break;
        case ButtonType::ErrorClick:
            break;
    }
}

void UISoundManager::StandardClick() {
    PlayEffect(standardClickSound);
}
void UISoundManager::SpecialClick() {
    PlayEffect(specialClickSound);
}
void UISoundManager::BackClick() {
    PlayEffect(backClickSound);
}
void UISoundManager::DeactiveClick() {
    PlayEffect(deActiveClickSound);
}
void UISoundManager::UpgradeClick() {
    PlayEffect(upgradeClip);
}
void UISoundManager::PurchesClick() {
    PlayEffect(purchaseSound);
}
void UISoundManager::PaintClick() {
    PlayEffect(paintSound);
}
void UISoundManager::PlayBuySoundException() {
    PlayEffect(purchaseSound);
}
void UISoundManager::PlayGainCoin() {
    PlayEffect(coinGainSound);
}
void UISoundManager::OnPopupOpened() {
    PlayEffect(popUpOpenedSound);
}

void UISoundManager::BuyButtonClick() {
    // The tick is tested before the caption, so while it is visible the text on the button has no
    // influence on the sound.
    if (tickImage && tickImage->activeInHierarchy()) {
        PlayEffect(tickSound);
        return;
    }
    const std::string caption = buyButtonText ? buyButtonText->text : std::string();
    // The dictionary key behind "USE" is "Next", not "Use". A caption matching neither word,
    // including the empty one used when buyButtonText is missing, plays nothing.
    if (Says(caption, "USE", "Next"))
        PlayEffect(useSound);
    else if (Says(caption, "BUY", "Buy"))
        PlayEffect(purchaseSound);
}

void UISoundManager::AddErrorButton() {
    // levelButtons is an optional callback, and calling an empty std::function throws; the same
    // holds for each button's addListener below.
    if (!levelButtons) return;
    const engine::Ref<UISoundManager> self(this);
    for (const LevelButton& button : levelButtons()) {
        if (!button.addListener) continue;
        // Only these two types get a listener; a grid button of another type is passed over.
        if (button.type == ButtonType::DeactiveClick)
            button.addListener([self] {
                if (self) self->DeactiveClick();
            });
        else if (button.type == ButtonType::SpecialClick)
            button.addListener([self] {
                if (self) self->SpecialClick();
            });
    }
}

bool UISoundManager::isMusicMute() const {
    return SoundSwitches::MusicOn();
}

bool UISoundManager::isEffectsMute() const {
    return SoundSwitches::EffectsOn();
}

void UISoundManager::ToggleMenuMusic() {
    // Follow the flag, not the names: with "Music" at 1, isMusicMute() returns true, StopMusic
    // runs and sets mute to false, so the tune is heard. With 0, PlayMusic sets mute to true.
    if (isMusicMute())
        StopMusic();
    else
        PlayMusic();
}

void UISoundManager::StopMusic() {
    if (!musicSource) return;
    musicSource->mute = false;
    KeepMusicRunning();
}

void UISoundManager::PlayMusic() {
    if (!musicSource) return;
    musicSource->mute = true;
    KeepMusicRunning();
}

// Uses musicSource without a null check, so callers must test it first, as StopMusic and PlayMusic
// do.
void UISoundManager::KeepMusicRunning() {
    // A muted loop still runs; starting it only when it is heard would restart the tune at every
    // switch and miss a source that the scene did not start by itself.
    if (musicSource->clip && !musicSource->isPlaying()) {
        musicSource->loop = true;
        musicSource->Play();
    }
}

// Only extends the list: listeners are attached in Start, so buttons added after that stay without
// one.
void UISoundManager::GetAllButtonsInScene() {
    for (engine::Button* button : engine::Object::FindObjectsOfType<engine::Button>(true))
        allButtons.emplace_back(button);
}

void UISoundManager::PlayEffect(const std::shared_ptr<engine::AudioClip>& clip) {
    if (!isEffectsMute() || !clip) return;
    // Looked up here as well as in Start, because the coin sound is registered in Awake and may be
    // asked for before Start has run.
    if (!audioSource) audioSource = engine::Ref<engine::AudioSource>(GetComponent<engine::AudioSource>());
    if (audioSource) audioSource->PlayOneShot(clip);
}

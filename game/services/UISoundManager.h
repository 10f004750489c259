#pragma once

#include "game/services/ButtonClick.h"

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

#include <functional>
#include <memory>
#include <vector>

namespace engine {
class AudioClip;
class AudioSource;
class Button;
class GameObject;
class Text;
}  // namespace engine

// The menu's interface sounds: a click on every tagged button by its ButtonClick type, the popup
// chime, the coin and purchase sounds, and the menu music. Effects play once each, only while
// "Effects" is 1; the music source follows "Music" on its own, so either switch works without
// the other.
//
// The first live controller is `instance`; it alone plays the coin sound of every coin gain.
class UISoundManager : public engine::Behaviour {
public:
    using ButtonType = ButtonClick::ButtonType;

    // One button of the season grid as AddErrorButton sees it: its click-sound type and a way to
    // add a click handler. The grid takes the handlers off again when it repaints.
    struct LevelButton {
        ButtonType type = ButtonType::StandardClick;
        std::function<void(std::function<void()>)> addListener;
    };

    static engine::Ref<UISoundManager> instance;

    std::vector<engine::Ref<engine::Button>> allButtons;  ///< the menu's buttons, each with a ButtonClick
    engine::Ref<engine::GameObject> tickImage;            ///< shown while the garage's car is the chosen one
    engine::Ref<engine::Text> buyButtonText;              ///< caption of the garage's buy button
    std::shared_ptr<engine::AudioClip> backClickSound, deActiveClickSound, specialClickSound,
        standardClickSound;
    std::shared_ptr<engine::AudioClip> purchaseSound, paintSound, tickSound, useSound;
    std::shared_ptr<engine::AudioClip> popUpOpenedSound, coinGainSound, upgradeClip;
    engine::Ref<engine::AudioSource> audioSource;  ///< effects; the component's own, taken at start
    engine::Ref<engine::AudioSource> musicSource;  ///< the menu music loop
    // The season grid's buttons, read at each AddErrorButton; empty: the grid has no sounds.
    std::function<std::vector<LevelButton>()> levelButtons;

    // Registers as `instance` when no live one exists, and takes the coin sound then.
    void Awake() override;
    // Own source, a listener on every button of `allButtons` by its type, the music switch.
    void Start() override;
    void OnDestroy() override;

    void StandardClick();
    void SpecialClick();
    void BackClick();
    void DeactiveClick();
    void UpgradeClick();
    void PurchesClick();
    void PaintClick();
    // The garage's buy button: the tick sound while the tick is shown, else the use sound on
    // "USE" and the purchase sound on "BUY" (in the shown language too).
    void BuyButtonClick();
    // The car purchase itself (it succeeded).
    void PlayBuySoundException();
    void PlayGainCoin();
    void OnPopupOpened();
    // Adds the season grid's click sounds: locked levels the de-active click, open ones the
    // special click. Every call adds one more listener per button.
    void AddErrorButton();
    // Unmutes the music while "Music" is 1, mutes it otherwise; at start and from the settings.
    void ToggleMenuMusic();
    // Named after the record's flags: true means the sound is ON (see UserSettings).
    bool isMusicMute() const;
    bool isEffectsMute() const;
    // Named after the mute flags they clear and set: StopMusic lets the music be heard,
    // PlayMusic silences it. Both keep the loop running, so switching back is instant.
    void StopMusic();
    void PlayMusic();
    // Appends every button of the loaded scenes to `allButtons` (an authoring aid).
    void GetAllButtonsInScene();

    // What a click on a button of `type` does; ErrorClick: nothing.
    void PlayClick(ButtonType type);

private:
    void PlayEffect(const std::shared_ptr<engine::AudioClip>& clip);
    void KeepMusicRunning();
};

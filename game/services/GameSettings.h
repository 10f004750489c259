#pragma once

#include "game/services/UserSettings.h"

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/ui/UiEvent.h"

#include <glm/vec4.hpp>

#include <functional>
#include <vector>

namespace engine {
class Button;
class Dropdown;
class Toggle;
}

// The settings panel's controller: sound switches (mirrored into "Effects" and "Music", which
// every sound component reads), graphics quality with a one-time screen resolution, and the
// steering control choice ("ControllerIndex"). The record is saved only by the panel's back
// button (SaveForBackButton); the mirror keys are written at every toggle.
//
// Resolution on a desktop: the presets exist to lower a phone's full-screen resolution once. A
// windowed desktop game keeps the window the player sized — the presets then neither resize nor
// store anything, so the first preset applied while running full screen still computes it.
class GameSettings : public engine::Behaviour {
public:
    static engine::Ref<GameSettings> instance;

    engine::Ref<engine::Dropdown> qualityLevel;  ///< options low, medium, high
    engine::Ref<engine::Toggle> EffectsToggle;
    engine::Ref<engine::Toggle> MusicToggle;
    std::vector<engine::Ref<engine::Button>> controlButtons;  ///< one per steering control
    glm::vec4 defaultColor{1.0f, 1.0f, 1.0f, 1.0f};
    glm::vec4 selectedColor{1.0f, 0.71f, 0.15f, 1.0f};
    UserSettings userSettings;  ///< scene values until a stored record replaces them
    float width = 0.0f;   ///< px, last computed resolution
    float height = 0.0f;  ///< px
    int setWidth = 0;     ///< px, resolution applied
    int setHeight = 0;    ///< px

    // The interface-sound controller's menu music switch; it reads "Music" itself. Empty until
    // that controller exists (then only the key changes).
    std::function<void()> toggleMenuMusic;

    // Set when the quality level was chosen on the command line: that run keeps it instead of the
    // stored choice.
    static inline bool keepEngineQuality = false;

    // The first live controller stays registered.
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    void OnDropDownChange();
    void SetResolutionLow();
    void SetResolutionMed();
    void SetResolutionHigh();
    void ToggleEffects();
    void ToggleMusic();
    void ChangeController(int ControllerID);
    void SaveForBackButton();
    void InitializeSettingsPanel();

private:
    // Applies the stored resolution when one was computed; true then.
    bool ApplyStoredResolution();
    void LowerResolution(float divisor);
    void ApplyFullScreen();
    void StoreResolution();
    // The presets change nothing on a windowed desktop (see the class comment).
    static bool MayChangeResolution();

    // The toggles' handlers, so a second InitializeSettingsPanel replaces them instead of adding a
    // second pair (two flips per tap would leave the switch where it was).
    engine::ListenerId effectsListener_ = 0;  ///< 0: none (listener ids start at 1)
    engine::ListenerId musicListener_ = 0;
};

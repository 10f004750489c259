#include "game/services/GameSettings.h"

#include "game/data/Keys.h"
#include "game/data/Prefs.h"

#include "engine/app/Screen.h"
#include "engine/core/Log.h"
#include "engine/render/QualitySettings.h"
#include "engine/ui/Button.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/Image.h"
#include "engine/ui/Toggle.h"

#include <cmath>
#include <exception>

engine::Ref<GameSettings> GameSettings::instance;

void GameSettings::Awake()
{
    if (!instance) instance = engine::Ref<GameSettings>(this);
}

void GameSettings::OnDestroy()
{
    if (instance.get() == this) instance = {};
}

void GameSettings::Start()
{
    userSettings = UserSettings::Load(userSettings);
    // The switches' keys are written at every toggle, the record only by the back button: after a
    // run that ended with the panel open the record is behind, and a switch shown from it would
    // show the sound the player turned off as on (and its first tap would change nothing heard).
    if (Prefs::Has(Keys::Effects)) userSettings.isEffectsMute = Prefs::Get(Keys::Effects) == 1;
    if (Prefs::Has(Keys::Music)) userSettings.isMusicMute = Prefs::Get(Keys::Music) == 1;
    if (Prefs::Get(Keys::MedQuality) == 0) {
        if (qualityLevel) qualityLevel->SetValue(1);
        Prefs::Set(Keys::MedQuality, 1);
    }
    InitializeSettingsPanel();
    // The engine forgets its quality level between runs; the stored choice is the player's, so it
    // applies at every start, not only when the drop-down happens to change. A level given on the
    // command line wins for that run.
    if (!keepEngineQuality) engine::QualitySettings::SetQualityLevel(userSettings.SelectedQualityLevel);
}

void GameSettings::InitializeSettingsPanel()
{
    if (EffectsToggle) EffectsToggle->SetIsOnWithoutNotify(userSettings.isEffectsMute);
    if (MusicToggle) MusicToggle->SetIsOnWithoutNotify(userSettings.isMusicMute);
    if (qualityLevel) qualityLevel->SetValue(userSettings.SelectedQualityLevel);
    // The handlers flip the stored flag rather than copy the toggle's state: a toggle shown out of
    // step with the record would otherwise write the wrong key.
    if (EffectsToggle) {
        EffectsToggle->onValueChanged.RemoveListener(effectsListener_);
        effectsListener_ = EffectsToggle->onValueChanged.AddListener([this](bool) { ToggleEffects(); });
    }
    if (MusicToggle) {
        MusicToggle->onValueChanged.RemoveListener(musicListener_);
        musicListener_ = MusicToggle->onValueChanged.AddListener([this](bool) { ToggleMusic(); });
    }
    ChangeController(Prefs::Get(Keys::ControllerIndex));
}

void GameSettings::OnDropDownChange()
{
    if (!qualityLevel) return;
    const int value = qualityLevel->value();
    switch (value) {
    case 2:
        engine::QualitySettings::SetQualityLevel(2);
        SetResolutionHigh();
        engine::Log::Info("high settings");
        break;
    case 1:
        engine::QualitySettings::SetQualityLevel(1);
        SetResolutionMed();
        engine::Log::Info("medium settings");
        break;
    case 0:
        engine::QualitySettings::SetQualityLevel(0);
        SetResolutionLow();
        engine::Log::Info("low settings");
        break;
    default:
        break;
    }
    userSettings.SelectedQualityLevel = value;
}

bool GameSettings::MayChangeResolution() { return engine::Screen::fullScreen(); }

bool GameSettings::ApplyStoredResolution()
{
    if (Prefs::Get(Keys::FirstSet) == 0) return false;
    setHeight = static_cast<int>(Prefs::Get(Keys::SRHeight));
    setWidth = static_cast<int>(Prefs::Get(Keys::SRWidth));
    if (MayChangeResolution()) ApplyFullScreen();
    return true;
}

void GameSettings::ApplyFullScreen() { engine::Screen::SetResolution(setWidth, setHeight, true); }

void GameSettings::StoreResolution()
{
    Prefs::Set(Keys::SRWidth, static_cast<float>(setWidth));
    Prefs::Set(Keys::SRHeight, static_cast<float>(setHeight));
    Prefs::Set(Keys::FirstSet, 1);
}

void GameSettings::LowerResolution(float divisor)
{
    if (ApplyStoredResolution() || !MayChangeResolution()) return;
    // Single precision on purpose: 1920 / 1.2f is 1599.9998 and truncates to 1599, which is the
    // size players already have stored.
    width = static_cast<float>(engine::Screen::width()) / divisor;
    height = static_cast<float>(engine::Screen::height()) / divisor;
    setWidth = static_cast<int>(std::trunc(width));
    setHeight = static_cast<int>(std::trunc(height));
    ApplyFullScreen();
    StoreResolution();
}

void GameSettings::SetResolutionLow() { LowerResolution(1.5f); }

void GameSettings::SetResolutionMed() { LowerResolution(1.2f); }

void GameSettings::SetResolutionHigh()
{
    if (ApplyStoredResolution() || !MayChangeResolution()) return;
    try {
        const engine::Resolution largest = engine::Screen::resolutions().back();
        if (!engine::Screen::SetResolution(largest.width, largest.height, true)) return;
        const engine::Resolution now = engine::Screen::currentResolution();
        setWidth = now.width;
        setHeight = now.height;
        ApplyFullScreen();
        StoreResolution();
    } catch (const std::exception& error) {
        // The previous resolution stays; the quality level has already changed.
        engine::Log::Warning(std::string("The high resolution could not be applied: ") + error.what());
    }
}

void GameSettings::ToggleEffects()
{
    userSettings.isEffectsMute = !userSettings.isEffectsMute;
    Prefs::Set(Keys::Effects, userSettings.isEffectsMute ? 1 : 0);
}

void GameSettings::ToggleMusic()
{
    userSettings.isMusicMute = !userSettings.isMusicMute;
    Prefs::Set(Keys::Music, userSettings.isMusicMute ? 1 : 0);
    if (toggleMenuMusic) toggleMenuMusic();
}

void GameSettings::ChangeController(int ControllerID)
{
    Prefs::Set(Keys::ControllerIndex, ControllerID);
    auto tint = [](engine::Button& button, const glm::vec4& colour) {
        if (auto* image = button.gameObject().GetComponent<engine::Image>()) image->colour = colour;
    };
    for (auto& button : controlButtons)
        if (button) tint(*button, defaultColor);
    if (ControllerID >= 0 && ControllerID < static_cast<int>(controlButtons.size()) &&
        controlButtons[static_cast<size_t>(ControllerID)])
        tint(*controlButtons[static_cast<size_t>(ControllerID)], selectedColor);
}

void GameSettings::SaveForBackButton() { userSettings.SaveUserSettings(); }

/*
 * Exercises the settings panel and its stored record: saving and loading, quality presets with
 * their one-time resolution change, the two sound switches and the steering choice. Create wires a
 * panel on an inactive object, activates it and steps one frame, so Start has run by the time a
 * test gets the reference. Results are then read from shared state: Prefs over an in-memory store,
 * engine::QualitySettings and engine::Screen. SetUp gives these known values, and whatever a test
 * wants Start to find must be stored before Create.
 */
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "game/data/Keys.h"
#include "game/data/Prefs.h"
#include "game/services/GameSettings.h"
#include "game/services/UserSettings.h"

#include "engine/app/Screen.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/prefs/MemoryPreferenceStore.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/render/QualitySettings.h"
#include "engine/ui/Button.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/Image.h"
#include "engine/ui/Toggle.h"

namespace {

constexpr glm::vec4 kDefault{0.2f, 0.2f, 0.2f, 1.0f};
constexpr glm::vec4 kSelected{1.0f, 0.7f, 0.1f, 1.0f};

// A settings panel as the menu scene wires it, over the headless screen (set to the size and
// window state each test needs).
class GameSettingsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        engine::Runtime::Reset();
        engine::Log::SetEcho(false);
        engine::Log::Clear();
        engine::PlayerPrefs::Install(std::make_unique<engine::MemoryPreferenceStore>());
        engine::QualitySettings::SetQualityLevel(2);
        GameSettings::keepEngineQuality = false;
        // Full screen matters for the resolution tests: a preset may change the resolution here,
        // while a windowed screen keeps its size.
        UseScreen(1920, 1080, true);
    }

    void TearDown() override
    {
        engine::Runtime::Reset();
        engine::PlayerPrefs::Install(nullptr);
        engine::QualitySettings::SetQualityLevel(2);
        UseScreen(1280, 720, false);
    }

    static void UseScreen(int width, int height, bool fullScreen)
    {
        ASSERT_TRUE(engine::Screen::SetResolution(width, height, fullScreen));
    }

    // `sceneRecord` and `dropdownValue` are the scene's values; Start runs with the next frame.
    GameSettings& Create(UserSettings sceneRecord = {}, int dropdownValue = 1)
    {
        engine::GameObject* object = engine::GameObject::Create("GameSettings");
        // Kept inactive during the wiring, so the component does not start up against empty
        // references.
        object->SetActive(false);
        GameSettings& s = *object->AddComponent<GameSettings>();
        auto* dropdown = engine::GameObject::Create("qualityLevel")->AddComponent<engine::Dropdown>();
        dropdown->AddOptions({"LOW", "MEDIUM", "HIGH"});
        // Set without notifying and before the listener is attached, so the scene's own value does
        // not count as a choice by the player.
        dropdown->SetValueWithoutNotify(dropdownValue);
        GameSettings* gs = &s;
        dropdown->onValueChanged.AddListener([gs](int) { gs->OnDropDownChange(); });
        s.qualityLevel = engine::Ref<engine::Dropdown>(dropdown);
        s.EffectsToggle = engine::Ref<engine::Toggle>(engine::GameObject::Create("EffectsToggle")->AddComponent<engine::Toggle>());
        s.MusicToggle = engine::Ref<engine::Toggle>(engine::GameObject::Create("MusicToggle")->AddComponent<engine::Toggle>());
        for (int i = 0; i < 3; ++i) {
            engine::GameObject* button = engine::GameObject::Create("controlButtons" + std::to_string(i));
            button->AddComponent<engine::Image>();
            s.controlButtons.emplace_back(button->AddComponent<engine::Button>());
        }
        s.defaultColor = kDefault;
        s.selectedColor = kSelected;
        s.userSettings = sceneRecord;
        // The callback holds the fixture. TearDown resets the runtime while the fixture still
        // exists, so the counter is there as long as the panel is.
        s.toggleMenuMusic = [this] { ++musicSwitches; };
        object->SetActive(true);
        Frame();
        return s;
    }

    static glm::vec4 Tint(const GameSettings& s, int i)
    {
        return s.controlButtons[static_cast<size_t>(i)]->gameObject().GetComponent<engine::Image>()->colour;
    }

    static engine::Resolution Now() { return engine::Screen::currentResolution(); }
    static void Frame() { engine::Runtime::RunFrame(1.0f / 60.0f); }

    int musicSwitches = 0;
};

TEST_F(GameSettingsTest, TheRecordIsStoredAsJsonInFieldOrderAndReadBack)
{
    UserSettings record{true, false, 2};
    ASSERT_TRUE(record.SaveUserSettings());
    EXPECT_EQ(UserSettings::GetUserSettings(), R"({"isEffectsMute":true,"isMusicMute":false,"SelectedQualityLevel":2})");
    // The fallback differs from the saved record in every field, so a Load that returned it would
    // fail all three checks.
    const UserSettings back = UserSettings::Load({false, true, 0});
    EXPECT_TRUE(back.isEffectsMute);
    EXPECT_FALSE(back.isMusicMute);
    EXPECT_EQ(back.SelectedQualityLevel, 2);
}

TEST_F(GameSettingsTest, AnAbsentOrUnreadableRecordKeepsTheDefaultsAndTheStoredText)
{
    const UserSettings fallback{false, true, 0};
    EXPECT_EQ(UserSettings::Load(fallback).SelectedQualityLevel, 0);
    // The first text is not JSON; the second parses but has a string where a bool belongs. Both
    // give the fallback and leave the stored text as it was.
    for (const char* stored : {"{not json", R"({"isEffectsMute":"yes"})"}) {
        Prefs::Set(Keys::UserSettings, stored);
        const UserSettings read = UserSettings::Load(fallback);
        EXPECT_FALSE(read.isEffectsMute) << stored;
        EXPECT_EQ(read.SelectedQualityLevel, 0) << stored;
        EXPECT_EQ(Prefs::Get(Keys::UserSettings), stored);
    }
    EXPECT_TRUE(engine::Log::Contains("UserSettings"));
}

TEST_F(GameSettingsTest, StartShowsTheStoredRecordAndAppliesItsQuality)
{
    // With MedQuality at 1 the first-run move to medium is skipped, so the level seen below comes
    // from the record.
    Prefs::Set(Keys::MedQuality, 1);
    Prefs::Set(Keys::ControllerIndex, 2);
    // Level 0 differs from the engine's 2 and the drop-down's 1, so finding 0 in both places shows
    // that the record was applied.
    UserSettings{false, true, 0}.SaveUserSettings();
    GameSettings& s = Create();
    EXPECT_FALSE(s.EffectsToggle->isOn());
    EXPECT_TRUE(s.MusicToggle->isOn());
    EXPECT_EQ(s.qualityLevel->value(), 0);
    EXPECT_EQ(engine::QualitySettings::GetQualityLevel(), 0);
    // "ControllerIndex" 2 highlights the third control.
    EXPECT_EQ(Tint(s, 2), kSelected);
    EXPECT_EQ(Tint(s, 0), kDefault);
    EXPECT_EQ(Tint(s, 1), kDefault);
}

TEST_F(GameSettingsTest, AQualityLevelGivenOnTheCommandLineIsKeptForThatRun)
{
    Prefs::Set(Keys::MedQuality, 1);
    UserSettings{true, true, 0}.SaveUserSettings();
    GameSettings::keepEngineQuality = true;
    engine::QualitySettings::SetQualityLevel(2);
    // Record and drop-down both say 0 while the engine runs at 2. Without the flag, Start would
    // apply the 0.
    Create({true, true, 0}, 0);
    EXPECT_EQ(engine::QualitySettings::GetQualityLevel(), 2);
    GameSettings::keepEngineQuality = false;
}

TEST_F(GameSettingsTest, AFreshInstallMovesTheDropDownToMediumOnceAndLowersTheResolutionOnce)
{
    // MedQuality is not stored yet. The drop-down begins at 2, so ending at 1 shows it was moved,
    // and the lowered resolution shows that the preset was applied as well.
    GameSettings& s = Create({true, true, 1}, 2);
    EXPECT_EQ(Prefs::Get(Keys::MedQuality), 1);
    EXPECT_EQ(s.qualityLevel->value(), 1);
    EXPECT_EQ(engine::QualitySettings::GetQualityLevel(), 1);
    // 1920 / 1.2f is 1599.9998 in single precision, 1080 / 1.2f 899.99994: both truncate.
    EXPECT_EQ(Now(), (engine::Resolution{1599, 899, 60}));
    EXPECT_EQ(Prefs::Get(Keys::SRWidth), 1599.0f);
    EXPECT_EQ(Prefs::Get(Keys::SRHeight), 899.0f);
    EXPECT_EQ(Prefs::Get(Keys::FirstSet), 1);
}

TEST_F(GameSettingsTest, OnlyTheFirstPresetComputesAResolution)
{
    struct Case {
        int first;
        engine::Resolution computed;
    };
    // The headless screen offers modes up to 2560 × 1440.
    const Case cases[] = {{0, {1280, 720, 60}}, {1, {1599, 899, 60}}, {2, {2560, 1440, 60}}};
    for (const Case& c : cases) {
        // A new store for each case drops FirstSet and the saved size, which would otherwise hold
        // the resolution of the case before.
        engine::Runtime::Reset();
        engine::PlayerPrefs::Install(std::make_unique<engine::MemoryPreferenceStore>());
        UseScreen(1920, 1080, true);
        Prefs::Set(Keys::MedQuality, 1);
        GameSettings& s = Create({true, true, c.first}, c.first);
        ASSERT_EQ(Now(), (engine::Resolution{1920, 1080, 60}));  // shown as it was: nothing applied yet
        // Called directly because the drop-down already shows the preset under test.
        s.OnDropDownChange();
        EXPECT_EQ(Now(), c.computed) << "first " << c.first;
        // The loop includes the first preset again, which must not recompute either: a second
        // division by 1.2 would shrink 1599 × 899 to 1332 × 749.
        for (int next : {0, 1, 2}) {
            s.qualityLevel->SetValue(next);
            EXPECT_EQ(engine::QualitySettings::GetQualityLevel(), next);
            EXPECT_EQ(s.userSettings.SelectedQualityLevel, next);
            EXPECT_EQ(Now(), c.computed) << "first " << c.first << ", then " << next;
        }
    }
}

TEST_F(GameSettingsTest, AWindowedDesktopKeepsItsWindowAndStoresNoResolution)
{
    UseScreen(1600, 900, false);
    // MedQuality is unset here too, so first-run conditions apply as well as the later choice of
    // 0. Quality follows the choice; the window size and the resolution keys do not.
    GameSettings& s = Create({true, true, 1}, 2);
    s.qualityLevel->SetValue(0);
    EXPECT_EQ(engine::QualitySettings::GetQualityLevel(), 0);
    EXPECT_EQ(Now(), (engine::Resolution{1600, 900, 60}));
    EXPECT_FALSE(Prefs::Has(Keys::FirstSet));
    EXPECT_FALSE(Prefs::Has(Keys::SRWidth));
}

TEST_F(GameSettingsTest, TogglesFlipTheRecordAndTheirKeyWhateverTheyShow)
{
    Prefs::Set(Keys::MedQuality, 1);
    // In this record true goes with a switch that is on and a key of 1, so the first tap takes the
    // flag from true to false and stores 0.
    GameSettings& s = Create({true, true, 1});
    s.EffectsToggle->SetIsOn(false);
    EXPECT_EQ(Prefs::Get(Keys::Effects), 0);
    // Shown out of step with the record: the switch still flips the record, not copies the toggle.
    s.EffectsToggle->SetIsOnWithoutNotify(false);
    s.EffectsToggle->SetIsOn(true);
    EXPECT_EQ(Prefs::Get(Keys::Effects), 1);
    EXPECT_TRUE(s.userSettings.isEffectsMute);

    s.MusicToggle->SetIsOn(false);
    EXPECT_EQ(Prefs::Get(Keys::Music), 0);
    EXPECT_FALSE(s.userSettings.isMusicMute);
    // The effects taps above do not touch this counter; the single music tap does.
    EXPECT_EQ(musicSwitches, 1);
    // The record itself waits for the panel's back button.
    EXPECT_FALSE(Prefs::Has(Keys::UserSettings));
    s.SaveForBackButton();
    EXPECT_EQ(UserSettings::Load({}).isMusicMute, false);
}

TEST_F(GameSettingsTest, ASecondInitializationStillFlipsOncePerTap)
{
    Prefs::Set(Keys::MedQuality, 1);
    GameSettings& s = Create({true, true, 1});
    s.InitializeSettingsPanel();
    // A listener attached twice would flip the flag to false and back to true, leaving 1 under the
    // key.
    s.EffectsToggle->SetIsOn(false);
    EXPECT_EQ(Prefs::Get(Keys::Effects), 0);
    EXPECT_FALSE(s.userSettings.isEffectsMute);
}

TEST_F(GameSettingsTest, ChoosingASteeringControlStoresItAndHighlightsOnlyItsButton)
{
    Prefs::Set(Keys::MedQuality, 1);
    GameSettings& s = Create();
    // The order goes down as well as up, so each step also checks that the button highlighted
    // before returns to the default colour.
    for (int chosen : {1, 0, 2}) {
        s.ChangeController(chosen);
        EXPECT_EQ(Prefs::Get(Keys::ControllerIndex), chosen);
        for (int i = 0; i < 3; ++i) EXPECT_EQ(Tint(s, i), i == chosen ? kSelected : kDefault) << chosen << "/" << i;
    }
    s.ChangeController(7);  // no such control: stored, nothing highlighted
    for (int i = 0; i < 3; ++i) EXPECT_EQ(Tint(s, i), kDefault);
}

TEST_F(GameSettingsTest, TheFirstControllerStaysRegistered)
{
    Prefs::Set(Keys::MedQuality, 1);
    GameSettings& first = Create();
    engine::GameObject::Create("second")->AddComponent<GameSettings>();
    EXPECT_EQ(GameSettings::instance.get(), &first);
}

}  // namespace

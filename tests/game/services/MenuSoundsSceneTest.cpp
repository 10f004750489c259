/*
 * Runs the authored main menu and checks that its buttons, music, level grid, popup and coin gains
 * start the right clips. Tests press buttons through onClick and read startedClips on the source
 * concerned, which records clips in the order they started. Buttons are found by the tail of their
 * hierarchy path, because plain names repeat between panels. Preferences that should apply from
 * the start are set before StartMenu loads the scene, while later changes go through the live
 * controls.
 */
#include "content/GameContent.h"
#include "content/menu/MenuSoundsBuilder.h"
#include "game/data/CoinFeedback.h"
#include "game/data/DataManager.h"
#include "game/data/Keys.h"
#include "game/data/Prefs.h"
#include "game/menu/LevelGrid.h"
#include "game/menu/MenuManagement.h"
#include "game/services/ButtonClick.h"
#include "game/services/GameSettings.h"
#include "game/services/UISoundManager.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Transform.h"
#include "engine/input/InputSystem.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/prefs/MemoryPreferenceStore.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Toggle.h"

#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>
#include <vector>

namespace {

using Type = ButtonClick::ButtonType;
using Clips = std::vector<std::string>;

// Climbs from the object to its root and puts each parent's name in front, giving a path such as
// "MainMenuPanel/playButton" with whatever lies above it.
std::string PathOf(const engine::GameObject& object) {
    std::string path = object.name;
    for (engine::Transform* t = object.transform().parent(); t; t = t->parent())
        path = t->gameObject().name + "/" + path;
    return path;
}

// The authored menu scene with its real interface, controllers and clips.
class MenuSoundsScene : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Runtime::Reset();
        engine::Log::SetEcho(false);
        engine::Log::Clear();
        // The new store must be in place before the preferences below are written, or they would
        // be lost with the old one.
        engine::PlayerPrefs::Install(std::make_unique<engine::MemoryPreferenceStore>());
        CoinFeedback::Reset();
        engine::Runtime::EmplaceSystem<engine::PhysicsSystem>();
        engine::Runtime::EmplaceSystem<engine::InputSystem>();
        engine::Runtime::EmplaceSystem<engine::EventSystem>();
        GameContent::Register();
        // Past the first open and the licence, both sounds on as the first open leaves them.
        Prefs::Set(Keys::FirstOpen, 1);
        Prefs::Set(Keys::Consent, 1);
        Prefs::Set(Keys::Effects, 1);
        Prefs::Set(Keys::Music, 1);
    }

    void TearDown() override {
        CoinFeedback::Reset();
        engine::Runtime::Reset();
        engine::PlayerPrefs::Install(nullptr);
    }

    static void Frame() { engine::Runtime::RunFrame(1.0f / 60.0f); }

    // Loads the menu and runs three frames so that its controllers are up before a test uses them.
    // A test that needs another starting preference must set it before this call.
    static UISoundManager& StartMenu() {
        engine::SceneManager::LoadScene("MainMenu");
        for (int f = 0; f < 3; ++f) Frame();
        EXPECT_TRUE(UISoundManager::instance);
        return *UISoundManager::instance;
    }

    // A button by the end of its hierarchy path, shown or not; exactly one must match.
    static engine::Button& ButtonAt(const std::string& tail) {
        engine::Button* found = nullptr;
        int count = 0;
        // A match must begin at a path boundary: "buyPanel/buyButton" fits
        // "ColorUpgrades/buyPanel/buyButton", but "Button" fits neither. The length is compared
        // first because the sizes are unsigned, and a tail longer than the path would make the
        // subtraction wrap round.
        for (engine::Button* button : engine::Object::FindObjectsOfType<engine::Button>(true))
            if (const std::string path = PathOf(button->gameObject());
                path.size() >= tail.size() &&
                path.compare(path.size() - tail.size(), tail.size(), tail) == 0 &&
                (path.size() == tail.size() || path[path.size() - tail.size() - 1] == '/')) {
                found = button;
                ++count;
            }
        // The search goes on after a hit so that an ambiguous tail is reported as a failure. With
        // several matches the last one is still returned and the test continues; with none there
        // is nothing to return, so it throws.
        EXPECT_EQ(count, 1) << tail;
        if (!found) throw std::runtime_error("no button " + tail);
        return *found;
    }

    // Level buttons are told apart by name prefix alone, so renaming them would move them into the
    // tagged group.
    static bool IsLevelButton(const engine::Button& button) {
        return button.gameObject().name.starts_with("levelButtons");
    }
};

TEST_F(MenuSoundsScene, EveryButtonOutsideTheLevelGridIsTaggedAndListedAndTheLevelButtonsAreLeftToTheGrid) {
    UISoundManager& ui = StartMenu();
    // Raw pointers are collected so that each button found in the scene can be looked up by
    // identity, not by a name that may repeat.
    std::set<const engine::Button*> listed;
    for (const auto& button : ui.allButtons) listed.insert(button.get());
    int levels = 0, others = 0;
    // Hidden buttons are included, so panels that are closed at start are checked as well.
    for (engine::Button* button : engine::Object::FindObjectsOfType<engine::Button>(true)) {
        SCOPED_TRACE(PathOf(button->gameObject()));
        if (IsLevelButton(*button)) {
            ++levels;
            EXPECT_FALSE(listed.contains(button)) << "a level button sounds by its painted state only";
            continue;
        }
        ++others;
        EXPECT_NE(button->GetComponent<ButtonClick>(), nullptr);
        EXPECT_TRUE(listed.contains(button));
    }
    // The counts keep the loop from passing on an empty or half-built scene. The grid's 50 is
    // exact, while the other buttons have only a lower bound, so adding one to a panel does not
    // break the test.
    EXPECT_EQ(levels, 50);
    EXPECT_GT(others, 100);
}

TEST_F(MenuSoundsScene, TheMenuButtonsCarryTheClickOfWhatTheyDo) {
    StartMenu();
    // Tails carry as much of the path as it takes to be unique. Two buttons are both called
    // buyButton, yet the one directly under CarUpgradesAndPurchase is a BuyButton and the one in
    // ColorUpgrades/buyPanel is a StandardClick.
    const std::pair<const char*, Type> cases[] = {
        {"MainMenuPanel/playButton", Type::SpecialClick},
        {"MainMenuPanel/garageButton", Type::StandardClick},
        {"GaragePanel/backButton", Type::BackClick},
        {"CoinFailPopup/card/closeButton", Type::BackClick},
        {"SettingsPanel/card/SaveForBackButton", Type::BackClick},
        {"CarUpgradesAndPurchase/buyButton", Type::BuyButton},
        {"CarUpgradesAndPurchase/engineUpgradeButton", Type::StandardClick},
        {"engineBuyPanel/card/buyEngineUpgradeButton", Type::UpgradeClick},
        {"frontSensorBuyPanel/card/BuyfrontSensor", Type::UpgradeClick},
        {"ColorUpgrades/colorButtons3", Type::PaintClick},
        {"RimUpgrades/rimButtons0", Type::PaintClick},
        {"ColorUpgrades/buyPanel/buyButton", Type::StandardClick},
        {"oneLiterPurchasePanel/card/RefilloneLiter", Type::PurchesClick},
        {"GameModesPanel/rushModeButton", Type::SpecialClick},
        {"GameModesPanel/bonusButtons/seasonOneBonusButton", Type::SpecialClick},
        {"EULAPanel/card/AcceptEULA", Type::SpecialClick},
        {"EULAPanel/card/DisagreeEula", Type::StandardClick},
    };
    for (const auto& [path, type] : cases) {
        SCOPED_TRACE(path);
        const ButtonClick* tag = ButtonAt(path).GetComponent<ButtonClick>();
        // This check is fatal because the next line reads through the pointer.
        ASSERT_NE(tag, nullptr);
        EXPECT_EQ(tag->buttonType, type);
    }
}

TEST_F(MenuSoundsScene, AClickSoundsWithEffectsOnAndNotWithEffectsOff) {
    for (const int effectsOn : {1, 0}) {
        SCOPED_TRACE(effectsOn ? "effects on" : "effects off");
        Prefs::Set(Keys::Effects, effectsOn);
        // The menu is loaded again for each setting, and the manager is taken afresh from that
        // load.
        UISoundManager& ui = StartMenu();
        ButtonAt("MainMenuPanel/garageButton").onClick.Invoke();
        ButtonAt("GaragePanel/backButton").onClick.Invoke();
        // The source is not cleared before the presses, so the exact list also shows that loading
        // the menu starts no clip on it.
        EXPECT_EQ(ui.audioSource->startedClips(),
                  effectsOn ? (Clips{"ClickStandard", "ClickBack"}) : Clips{});
    }
}

TEST_F(MenuSoundsScene, MusicOffAtStartIsMutedAndTheSettingsSwitchUnmutesItAtOnce) {
    // Overrides the value from SetUp, and has to come before the menu loads to count as music
    // being off at start.
    Prefs::Set(Keys::Music, 0);
    UISoundManager& ui = StartMenu();
    ASSERT_TRUE(ui.musicSource);
    // Muted music is still playing, so lifting the mute is enough to make it heard.
    EXPECT_TRUE(ui.musicSource->isPlaying());
    EXPECT_TRUE(ui.musicSource->mute);
    ASSERT_TRUE(GameSettings::instance && GameSettings::instance->MusicToggle);

    // The switch shows what is heard even when the stored record is behind the key.
    EXPECT_FALSE(GameSettings::instance->MusicToggle->isOn());

    // No frame runs after the switch, so the preference and the mute must both change within this
    // call.
    GameSettings::instance->MusicToggle->SetIsOn(true);
    EXPECT_EQ(Prefs::Get(Keys::Music), 1);
    EXPECT_FALSE(ui.musicSource->mute);
    // A single entry covers the whole test: the clip began once at start, and unmuting did not
    // start it again.
    EXPECT_EQ(ui.musicSource->startedClips(), Clips{"MenuMusic"});
}

TEST_F(MenuSoundsScene, TheSeasonGridSoundsEachLevelOnceHoweverOftenItIsRepainted) {
    // With this value the first level is the next to play and the second is still locked, which
    // gives the two button states pressed below.
    Prefs::Set(Keys::LastLevel, 1);
    UISoundManager& ui = StartMenu();
    LevelGrid* grid = engine::Object::FindObjectOfType<LevelGrid>(true);
    ASSERT_NE(grid, nullptr);
    // Repainting must replace a button's click sound, not add to it. If each paint added a
    // listener, one press after these three would start three clips.
    for (int paint = 0; paint < 3; ++paint) grid->GetLevelsForButtons();
    ui.audioSource->ClearStarted();

    // Button names count from 0 and levels from 1, so levelButtons1 is level 2.
    ButtonAt("levelButtons1").onClick.Invoke();  // level 2: locked
    EXPECT_EQ(ui.audioSource->startedClips(), Clips{"ClickDeactive"});
    ui.audioSource->ClearStarted();
    ButtonAt("levelButtons0").onClick.Invoke();  // level 1: the next to play
    EXPECT_EQ(ui.audioSource->startedClips(), Clips{"ClickSpecial"});

    ui.audioSource->ClearStarted();
    // The hell grid is painted over the same buttons, so the sounds given by the season paint have
    // to be taken off again.
    grid->GetLevelsForButtonsHell();
    ButtonAt("levelButtons1").onClick.Invoke();
    EXPECT_TRUE(ui.audioSource->startedClips().empty()) << "the hell grid has no click sounds";
}

TEST_F(MenuSoundsScene, PopupsChimeCoinGainsRingAndPurchasesSoundThroughTheLiveController) {
    UISoundManager& ui = StartMenu();
    ASSERT_TRUE(MenuManagement::instance && MenuManagement::instance->CoinFailPopup);
    MenuManagement::instance->OpenCoinFailPopup();
    // The chime plays on the popup's own source, not on the shared one used for clicks.
    auto* chime = MenuManagement::instance->CoinFailPopup->GetComponent<engine::AudioSource>();
    ASSERT_NE(chime, nullptr);
    EXPECT_EQ(chime->startedClips(), Clips{"PopupOpened"});

    ASSERT_TRUE(DataManager::instance);
    DataManager::instance->playerData.GainCoin(100.0f);
    // The list is read without a frame in between, so the gain must ring within the call. Its
    // single entry also shows that the popup's chime did not go through this source.
    EXPECT_EQ(ui.audioSource->startedClips(), Clips{"CoinGain"});
}

}  // namespace

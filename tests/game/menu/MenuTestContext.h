/*
 * Builds a complete menu controller for tests and gives each test the same starting state. SetUp
 * clears the static members that outlive a test, adds a scripted input source and writes a
 * five-car catalogue. CreateMenu then makes the data owner if there is none, fills in the
 * controller while its object is inactive, and activates it last. Stored values that the start-up
 * should find, such as those of AsIfStartedBefore, have to be in place before the frame that runs
 * Start.
 */
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "../data/DataTestContext.h"

#include "game/data/Keys.h"
#include "game/data/Prefs.h"
#include "game/level/MenuReturnFlags.h"
#include "game/menu/MenuManagement.h"
#include "game/services/languageManager.h"

#include "engine/core/GameObject.h"
#include "engine/input/InputSystem.h"
#include "engine/input/ScriptedInputSource.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Text.h"

// A menu controller wired the way the menu scene wires it, over real objects: panels, popups,
// buttons that note their clicks, texts and fades. Every part the menu calls notes its call in
// `calls`, so a test reads the order of the start-up as the parts saw it.
class MenuTestContext : public DataTestContext {
protected:
    void SetUp() override
    {
        // The base set-up goes first because the input system and the catalogue below are added to
        // the environment it prepares.
        DataTestContext::SetUp();
        // These members are static, so what one test leaves in them would otherwise steer the
        // start-up of the next.
        MenuReturnFlags::Clear();
        MenuReturnFlags::isBonus = false;
        MenuManagement::instance.reset();
        MenuManagement::developerKeys = false;
        MenuManagement::consentSender = nullptr;
        MenuManagement::POSTAddUserURL.clear();
        MenuManagement::apiKey.clear();
        languageManager::_instance.reset();
        auto& input = engine::Runtime::EmplaceSystem<engine::InputSystem>();
        // The input system owns the source. The pointer is kept only so that tests can script
        // keys, and it is valid as long as that system holds the source.
        keys = &input.AddSource(std::make_unique<engine::ScriptedInputSource>());
        // One car for each class value from 4 down to 0. Only Ant has a tank size.
        WriteCatalogues(R"({"cars":[
            {"carName":"Ant","carClass":4,"currentGasolineTankSize":35},
            {"carName":"Bee","carClass":3},{"carName":"Cub","carClass":2},
            {"carName":"Dot","carClass":1},{"carName":"Elk","carClass":0}]})");
    }

    void TearDown() override
    {
        MenuReturnFlags::Clear();
        MenuManagement::developerKeys = false;
        // A sender set by a test may capture that test's fixture, so it must not outlive it.
        MenuManagement::consentSender = nullptr;
        DataTestContext::TearDown();
    }

    engine::Ref<engine::GameObject> Object(const std::string& name, bool active)
    {
        engine::GameObject* object = engine::GameObject::Create(name);
        object->SetActive(active);
        return engine::Ref<engine::GameObject>(object);
    }

    engine::Ref<engine::Button> NotingButton(const std::string& name)
    {
        auto* button = engine::GameObject::Create(name)->AddComponent<engine::Button>();
        // The name is captured by value because the listener outlives this call. It also holds the
        // fixture pointer, so a click is valid only while the fixture exists.
        button->onClick.AddListener([this, name] { calls.push_back("click " + name); });
        return engine::Ref<engine::Button>(button);
    }

    static engine::Ref<engine::Text> Label(const std::string& name)
    {
        return engine::Ref<engine::Text>(engine::GameObject::Create(name)->AddComponent<engine::Text>());
    }

    static engine::Ref<engine::CanvasGroup> Group(const std::string& name, float alpha)
    {
        auto* group = engine::GameObject::Create(name)->AddComponent<engine::CanvasGroup>();
        group->alpha = alpha;
        return engine::Ref<engine::CanvasGroup>(group);
    }

    // The owner, then the controller wired before it wakes; Start runs with the next frame.
    MenuManagement& CreateMenu()
    {
        // A test may create the owner itself beforehand, for example to change its data, and that
        // owner is then kept.
        if (!DataManager::instance) CreateOwner();
        engine::GameObject* object = engine::GameObject::Create("MenuManagement");
        // With the object inactive, adding the component does not wake it yet, so Awake runs with
        // all the references below already set.
        object->SetActive(false);
        MenuManagement& m = *object->AddComponent<MenuManagement>();
        m.MainMenuPanel = Object("MainMenuPanel", true);
        m.GameModesPanel = Object("GameModesPanel", false);
        m.CarrierPanel = Object("CarrierPanel", false);
        m.SeasonPanel = Object("SeasonPanel", false);
        m.GaragePanel = Object("GaragePanel", false);
        m.EULAPanel = Object("EULAPanel", false);
        m.CoinFailPopup = Object("CoinFailPopup", false);
        m.TimerFailPopup = Object("TimerFailPopup", false);
        m.carLockedPopup = Object("carLockedPopup", false);
        m.carFailPopup = Object("carFailPopup", false);
        m.coinGainedPopup = Object("coinGainedPopup", false);
        // This button and the two arrows carry no noting listener, so clicking them adds no
        // "click" entry to `calls`.
        m.WatchForCoinButton = engine::Ref<engine::Button>(
            engine::GameObject::Create("WatchForCoinButton")->AddComponent<engine::Button>());
        m.playButton = NotingButton("playButton");
        m.carrierButton = NotingButton("carrierButton");
        m.impossibleButton = NotingButton("impossibleButton");
        m.rushModeButton = NotingButton("rushModeButton");
        m.leftArrowButton = engine::Ref<engine::Button>(
            engine::GameObject::Create("leftArrowButton")->AddComponent<engine::Button>());
        m.rightArrowButton = engine::Ref<engine::Button>(
            engine::GameObject::Create("rightArrowButton")->AddComponent<engine::Button>());
        m.userCashText = Label("userCashText");
        m.userNameInMenu = Label("userNameInMenu");
        m.userNameInDriverLicense = Label("userNameInDriverLicense");
        m.littlePlayerText = Label("littlePlayerText");
        m.carLockedText = Label("carLockedText");
        m.carFailText = Label("carFailText");
        m.menuFadePanel = Group("menuFadePanel", 0.0f);
        m.fadeGroup = Group("fadeGroup", 0.0f);

        // Returns a callback that holds its own copy of the name, so it stays valid after
        // CreateMenu has returned.
        auto note = [this](const std::string& name) { return [this, name] { calls.push_back(name); }; };
        // Written out instead of using `note` because the direction has to appear in the entry as
        // well.
        m.parts.chooseCar = [this](bool next) { calls.push_back(next ? "ChooseCar(true)" : "ChooseCar(false)"); };
        m.parts.spawnAllCars = note("SpawnAllCars");
        m.parts.writeRushHighScores = note("WriteRushHighScores");
        m.parts.checkIsBonusModeOpened = note("CheckIsBonusModeOpened");
        m.parts.calculateHellSeasonsAgain = note("CalculateAgain");
        m.parts.initializeTutorial = note("InitializeTutorial");
        m.parts.endTutorial = note("EndTutorial");
        m.parts.showRewardedForCoin = note("ShowRewardedForCoin");
        m.parts.writeCarGasolineValues = note("WriteCarGasolineValues");
        // Wakes the controller. A reference or part assigned after this line would be missing
        // during Awake.
        object->SetActive(true);
        return m;
    }

    // A later start: the first-start work has been done in an earlier run.
    static void AsIfStartedBefore(int consent = 1)
    {
        // Consent defaults to 1. A test passes another value to start with a different stored
        // answer.
        Prefs::Set(Keys::FirstOpen, 1);
        Prefs::Set(Keys::Consent, consent);
    }

    // Entries are appended in call order by the noting buttons and the menu's parts. The list
    // starts empty because each test gets a new fixture.
    std::vector<std::string> calls;
    // Not owned here; set in SetUp.
    engine::ScriptedInputSource* keys = nullptr;
};

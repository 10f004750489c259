#include "content/MainMenuScene.h"

#include "content/menu/MenuInterface.h"
#include "game/data/DataManager.h"
#include "game/garage/FuelStation.h"
#include "game/menu/BackButtonManager.h"
#include "game/menu/GameAds.h"
#include "game/menu/MenuManagement.h"
#include "game/menu/RateUsPrompt.h"
#include "game/services/GameSettings.h"
#include "game/services/WordListLoader.h"
#include "game/services/languageManager.h"

#include "engine/core/GameObject.h"
#include "engine/device/DeploymentSettings.h"

void MainMenuScene::Build(engine::Scene& scene) {
    // Every scene that can be the first one carries the owner; a second copy removes itself.
    auto* data = engine::GameObject::Create("DataManager", &scene);
    data->AddComponent<DataManager>();

    auto* wordsObject = engine::GameObject::Create("languageManager", &scene);
    auto& words = *wordsObject->AddComponent<languageManager>();
    WordListLoader::LoadInto(words);

    // The controllers are wired before they wake, as a scene author's fields are.
    auto* menuObject = engine::GameObject::Create("MenuManagement", &scene);
    menuObject->SetActive(false);
    auto& menu = *menuObject->AddComponent<MenuManagement>();
    auto* settingsObject = engine::GameObject::Create("GameSettings", &scene);
    settingsObject->SetActive(false);
    auto& settings = *settingsObject->AddComponent<GameSettings>();
    auto* backObject = engine::GameObject::Create("BackButtonManager", &scene);
    backObject->SetActive(false);
    auto& back = *backObject->AddComponent<BackButtonManager>();
    // The rewarded videos and the rate-us prompt share one object, as the prompt rides on the
    // videos' controller.
    auto* rateUsObject = engine::GameObject::Create("GameAds", &scene);
    rateUsObject->SetActive(false);
    auto& ads = *rateUsObject->AddComponent<GameAds>();
    ads.adsRewardedID = engine::DeploymentSettings::Get().value("AdUnitId");
    auto& rateUs = *rateUsObject->AddComponent<RateUsPrompt>();
    rateUs.storePageURL = engine::DeploymentSettings::Get().value("StorePageUrl");

    MenuInterface::Build(scene, menu, settings, back, rateUs, words);
    // The menu's two video requests: coins (free-coin button, coin-fail popup) and a free fill.
    const engine::Ref<MenuManagement> menuRef(&menu);
    menu.parts.showRewardedForCoin = [menuRef] {
        if (GameAds::instance && menuRef)
            GameAds::instance->ShowRewardedByType(GameAds::RewardType::Coin, nullptr, nullptr, menuRef.get(), 0.0f);
    };
    if (menu.fuelStation)
        menu.fuelStation->requestRewardedGas = [menuRef] {
            if (GameAds::instance && menuRef)
                GameAds::instance->ShowRewardedByType(GameAds::RewardType::Gas, nullptr, nullptr, menuRef.get(), 0.0f);
        };

    menuObject->SetActive(true);
    settingsObject->SetActive(true);
    backObject->SetActive(true);
    rateUsObject->SetActive(true);
}

#include "content/MainMenuScene.h"

#include "content/menu/MenuInterface.h"
#include "game/data/DataManager.h"
#include "game/menu/BackButtonManager.h"
#include "game/menu/MenuManagement.h"
#include "game/menu/RateUsPrompt.h"
#include "game/services/GameSettings.h"
#include "game/services/WordListLoader.h"
#include "game/services/languageManager.h"

#include "engine/core/GameObject.h"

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
    auto* rateUsObject = engine::GameObject::Create("RateUsPrompt", &scene);
    rateUsObject->SetActive(false);
    auto& rateUs = *rateUsObject->AddComponent<RateUsPrompt>();
    rateUs.storePageURL = "https://parkline.example/store";

    MenuInterface::Build(scene, menu, settings, back, rateUs, words);

    menuObject->SetActive(true);
    settingsObject->SetActive(true);
    backObject->SetActive(true);
    rateUsObject->SetActive(true);
}

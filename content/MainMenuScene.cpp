#include "content/MainMenuScene.h"

#include "game/data/DataManager.h"
#include "game/menu/MenuBoot.h"
#include "game/services/WordListLoader.h"
#include "game/services/languageManager.h"

#include "engine/core/GameObject.h"

void MainMenuScene::Build(engine::Scene& scene) {
    // Every scene that can be the first one carries the owner; a second copy removes itself.
    auto* data = engine::GameObject::Create("DataManager", &scene);
    data->AddComponent<DataManager>();

    auto* words = engine::GameObject::Create("languageManager", &scene);
    WordListLoader::LoadInto(*words->AddComponent<languageManager>());

    auto* menu = engine::GameObject::Create("MenuBoot", &scene);
    menu->AddComponent<MenuBoot>();
}

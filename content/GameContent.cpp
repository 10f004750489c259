/*
 * Hands the menu, loading and vehicle test scenes to the engine as build functions under a name,
 * while sounds, vehicles, levels and environments go through their own Register calls.
 */
#include "content/GameContent.h"

#include "content/LoadingScene.h"
#include "content/MainMenuScene.h"
#include "content/environments/EnvironmentScene.h"
#include "content/levels/LevelScene.h"
#include "content/sounds/GameSounds.h"
#include "content/vehicles/VehicleTemplates.h"
#include "content/vehicles/VehicleTestScene.h"

#include "engine/core/Resources.h"
#include "engine/core/SceneManager.h"

void GameContent::Register() {
    engine::Resources::SetContentRoot(PARKLINE_CONTENT_DIR);
    GameSounds::Register();
    VehicleTemplates::Register();
    // Callers ask for the menu by this same literal, through LoadScene or AsyncLoad::levelName, so
    // renaming it means changing them too.
    engine::SceneManager::RegisterScene("MainMenu", MainMenuScene::Build);
    engine::SceneManager::RegisterScene(LoadingScene::kName, LoadingScene::Build);
    engine::SceneManager::RegisterScene(VehicleTestScene::kName, VehicleTestScene::Build);
    LevelScene::Register();
    EnvironmentScene::Register();
}

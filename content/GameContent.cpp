#include "content/GameContent.h"

#include "content/MainMenuScene.h"

#include "engine/core/Resources.h"
#include "engine/core/SceneManager.h"

void GameContent::Register() {
    engine::Resources::SetContentRoot(PARKLINE_CONTENT_DIR);
    engine::SceneManager::RegisterScene("MainMenu", MainMenuScene::Build);
}

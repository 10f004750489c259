#include "game/level/GameManagement.h"

engine::Ref<GameManagement> GameManagement::instance;

void GameManagement::Awake() {
    if (!instance) instance = engine::Ref<GameManagement>(this);
}

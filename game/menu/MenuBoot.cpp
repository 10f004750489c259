/*
 * Start runs three set-up steps against the shared DataManager, or logs an error and leaves
 * firstOpenRan false when there is none, then logs which kind of start it was.
 */
#include "game/menu/MenuBoot.h"

#include "game/data/DataManager.h"
#include "game/menu/MenuStartDefaults.h"

#include "engine/core/Log.h"

void MenuBoot::Start() {
    if (!DataManager::instance) {
        engine::Log::Error("The menu started without the game data owner; nothing was set up.");
        return;
    }
    DataManager& data = *DataManager::instance;
    MenuStartDefaults::EnsureNextLevels();
    firstOpenRan = MenuStartDefaults::ApplyFirstOpen(data);
    data.playerData.GetUserOwnedCars();
    engine::Log::Info(firstOpenRan ? "Menu: first start set up (5000 coins, the first car, sound on)."
                                   : "Menu: started.");
}

#pragma once

#include "game/services/ButtonClick.h"

#include "engine/core/Ref.h"

#include <string>
#include <vector>

namespace engine {
class GameObject;
class Scene;
}  // namespace engine
class GameSettings;
class LevelGrid;

// The menu's sounds: the interface-sound controller with its clips and the music loop, a
// ButtonClick on every button of the menu canvas (the season grid's level buttons excepted: the
// grid gives them their sounds as it paints them), the chime on every popup, and the settings'
// music switch. Built after every other part of the menu interface, so no button is missed.
class MenuSoundsBuilder {
public:
    static void Build(engine::Scene& scene, engine::GameObject& canvas, GameSettings& settings,
                      const engine::Ref<LevelGrid>& grid,
                      const std::vector<engine::Ref<engine::GameObject>>& popups);

    // The click a menu button named `name` makes; the garage's buy button is tagged apart.
    static ButtonClick::ButtonType TypeFor(const std::string& name);
};

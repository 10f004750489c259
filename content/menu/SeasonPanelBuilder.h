#pragma once

#include "engine/core/Ref.h"

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

#include <string>

namespace engine {
class GameObject;
class Scene;
}
class LevelGrid;
class MenuKit;
class MenuManagement;
class SeasonManager;
class stageChange;

// The career screen's season panel: the overall star progress, the five season pages side by side
// (ten level buttons, the season's bonus button and, after the first, a lock screen with the two
// conditions), the page arrows, and the three controllers behind them — the season manager, the
// page selector and the level grid — wired to the menu. The seasons' values come from the season
// table; a table that cannot be read leaves the panel without levels and says why.
class SeasonPanelBuilder {
public:
    struct Built {
        engine::Ref<SeasonManager> seasons;
        engine::Ref<stageChange> stage;
        engine::Ref<LevelGrid> grid;
        // Inactive until Activate: the controllers wake once every field is wired.
        engine::Ref<engine::GameObject> controllers;
    };

    static Built Build(MenuKit& kit, engine::Scene& scene, engine::GameObject& seasonPanel, MenuManagement& menu);
    // The car-fail popup's second button: to the garage on the class the refused level needs.
    static void AddCarPickButton(MenuKit& kit, MenuManagement& menu, const Built& built);
    // The padlock of the season locks, for the other locks of the menu to look the same.
    static engine::GameObject& AddPadlock(engine::GameObject& parent, const std::string& name, glm::vec2 anchor,
                                          float size, const glm::vec4& colour);
    // Wakes the controllers; called before the menu controller wakes, so the seasons are counted
    // when the menu's start reopens the panel.
    static void Activate(const Built& built);
};

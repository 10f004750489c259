#pragma once

#include "engine/core/Ref.h"

namespace engine {
class GameObject;
class Scene;
}
class CarShowroom;
class LevelGrid;
class MenuKit;
class MenuManagement;

// The showroom in the menu scene: the 3D stage, the showroom controller plugged into the menu's
// start-up and the level grid, the class tabs, name and price under the car on the main panel,
// and the performance bars on the garage screen. The backdrop steps aside while a screen that
// shows the car is open.
class ShowroomBuilder {
public:
    struct Screens {
        engine::GameObject& backdrop;
        engine::GameObject& mainPanel;
        engine::GameObject& garagePanel;
    };

    static engine::Ref<CarShowroom> Build(MenuKit& kit, engine::Scene& scene, const Screens& screens,
                                          MenuManagement& menu, const engine::Ref<LevelGrid>& grid);
};

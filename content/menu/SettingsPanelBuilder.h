#pragma once

#include "engine/core/Ref.h"

namespace engine {
class Button;
class GameObject;
}
class GameSettings;
class MenuKit;
class MenuManagement;

// The settings card: sound effects and music switches, graphics quality, the steering control
// and the player's name. Its back button saves the settings record and closes it.
class SettingsPanelBuilder {
public:
    struct Built {
        engine::Ref<engine::GameObject> panel;
        engine::Ref<engine::Button> backButton;
    };

    static Built Build(MenuKit& kit, engine::GameObject& canvas, GameSettings& settings, MenuManagement& menu);
};

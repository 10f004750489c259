#pragma once

#include "engine/core/Ref.h"

#include <vector>

namespace engine {
class Button;
class GameObject;
}
class MenuKit;
class MenuManagement;

// The popups other parts open through the menu controller: coins short (with a video offer),
// wheel not ready, car locked, wrong car class, coins earned.
class MenuPopupsBuilder {
public:
    struct Built {
        std::vector<engine::Ref<engine::GameObject>> popups;
        std::vector<engine::Ref<engine::Button>> closeButtons;
    };

    static Built Build(MenuKit& kit, engine::GameObject& canvas, MenuManagement& menu);
};

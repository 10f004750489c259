#pragma once

#include "engine/core/Ref.h"

#include <vector>

namespace engine {
class Button;
class GameObject;
}
class MenuKit;
class MenuManagement;

// The screens behind the main panel's buttons: the mode choice, the career (with its season
// panel), hell seasons, rush and the garage. Their contents — season pages, level grid, rush maps,
// garage shop — are built by their own parts; here each is a real screen with its title and back
// button, so the menu's routing between them works and can be driven.
class ModePanelsBuilder {
public:
    struct Built {
        // Screens and their back buttons, in the order the back key tries them.
        std::vector<engine::Ref<engine::GameObject>> panels;
        std::vector<engine::Ref<engine::Button>> backButtons;
    };

    static Built Build(MenuKit& kit, engine::GameObject& canvas, MenuManagement& menu);
};

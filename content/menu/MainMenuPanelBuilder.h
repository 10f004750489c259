#pragma once

namespace engine {
class GameObject;
}
class MenuKit;
class MenuManagement;

// The menu's first screen: the player badge and coin balance along the top, the title, the
// showroom stage with its arrows in the middle, garage and play along the bottom.
class MainMenuPanelBuilder {
public:
    static engine::GameObject& Build(MenuKit& kit, engine::GameObject& canvas, MenuManagement& menu);
};

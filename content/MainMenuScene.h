#pragma once

namespace engine {
class Scene;
}

// The menu scene: the shared data owner (kept across scenes once made), the localization
// controller with the game's words, the menu controller, settings and back key, and the menu
// interface they drive.
class MainMenuScene {
public:
    static void Build(engine::Scene& scene);
};

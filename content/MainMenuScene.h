#pragma once

namespace engine {
class Scene;
}

// The menu scene: the shared data owner (kept across scenes once made), the localization
// controller with the game's words, and the menu's start-up logic.
class MainMenuScene {
public:
    static void Build(engine::Scene& scene);
};

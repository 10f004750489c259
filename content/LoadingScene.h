#pragma once

namespace engine {
class Scene;
}

// The scene every change between the menu and a level passes through: a bar that fills, then the
// scene named by AsyncLoad::levelName.
class LoadingScene {
public:
    static constexpr const char* kName = "Loading";
    static void Build(engine::Scene& scene);
};

#pragma once

#include "engine/core/Behaviour.h"

#include <string>

// Ties a level to its surroundings, which live in their own scene: in the level (`isMainScene`)
// it adds the environment scene on top; inside the environment scene it makes that scene the
// active one, so its lighting and settings apply.
class SceneSet : public engine::Behaviour {
public:
    enum class scenes { Big_City = 0, Bus_Terminal = 1, Camping = 2, Industrial = 3, Small_City = 4, Supermarket = 5 };

    bool isMainScene = false;
    scenes mapSceneName = scenes::Big_City;

    /// The environment scene's name, e.g. "Big_City".
    static std::string NameOf(scenes scene);

    void Start() override;
};

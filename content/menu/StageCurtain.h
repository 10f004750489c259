#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

#include <vector>

namespace engine {
class GameObject;
}

// The menu's backdrop in front of the 3D showroom: drawn away while a screen that shows the car
// is open (the main panel, the garage), drawn in front of the car on every other screen, so the
// mode, season and rush screens keep their plain background.
class StageCurtain : public engine::Behaviour {
public:
    engine::Ref<engine::GameObject> curtain;
    std::vector<engine::Ref<engine::GameObject>> stageScreens;  ///< screens the car is seen through

    void Start() override { Apply(); }
    void LateUpdate() override { Apply(); }

private:
    void Apply();
};

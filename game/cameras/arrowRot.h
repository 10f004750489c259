#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

namespace engine {
class Camera;
}

// Keeps a marker arrow facing the player's car (`isLookAtCar`) or the main camera, turning only
// about the vertical so it stays upright.
class arrowRot : public engine::Behaviour {
public:
    engine::Ref<engine::GameObject> carObject;
    bool isLookAtCar = false;
    engine::Ref<engine::Camera> mainCam;

    void Start() override;
    void FixedUpdate() override;
};

#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

class GameManagement;
class LotFollowCamera;

// Stand-in for the level's chase camera until the real camera rig arrives: the level controller
// places the player car only once the level has started, so this waits for the controller's drive
// model and hands its car to the lot camera on the same object. Until then the camera keeps the
// pose the scene gave it (behind the spawn point).
class LevelCameraMount : public engine::Behaviour {
public:
    engine::Ref<GameManagement> level;
    engine::Ref<LotFollowCamera> follow;

    void LateUpdate() override;
};

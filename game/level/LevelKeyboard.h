#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

class GameManagement;

// The desktop keys of a level press the same controls a finger would, through the level
// controller's operations: Up/W gas pedal, Down/S brake pedal, Left/A and Right/D steering
// buttons, and the lever by letter — F forward (D, whose letter steers), N, R, P.
class LevelKeyboard : public engine::Behaviour {
public:
    engine::Ref<GameManagement> gameManagement;

    void Update() override;

private:
    bool steeringHeld_ = false;
};

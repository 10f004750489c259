#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"

// On each caravan wheel: a small constant motor torque, and the pose of the first rim variant of
// the towing vehicle's fourth wheel (`carWheel` is that wheel's rim set, set by the level start).
class caravanWheel : public engine::Behaviour {
public:
    engine::Ref<engine::Transform> carWheel;

    static constexpr float kMotorTorque = 0.1f;  ///< N·m

    void Update() override;
};

#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace engine {
class GameObject;
}

// On the menu's camera: circles the showroom spot slowly, always looking at the car, so the car
// on show is seen from every side without the player touching anything. Follows frame time, so a
// headless run turns the same way every time.
class ShowroomTurntable : public engine::Behaviour {
public:
    engine::Ref<engine::GameObject> target;  ///< the spot the camera circles (the showroom's spawn point)
    float radius = 11.0f;           ///< m, flat distance from the spot
    float height = 3.4f;            ///< m, camera above the spot
    float lookHeight = 0.55f;       ///< m, aim point above the spot (about mid-body of a car)
    float degreesPerSecond = 9.0f;  ///< turn rate; a full round in 40 s
    float heading = 35.0f;          ///< degrees about world up, camera position as seen from the spot

    void Start() override;
    void LateUpdate() override;

private:
    void Place();
};

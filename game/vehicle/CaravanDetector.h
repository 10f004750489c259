#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

#include <glm/glm.hpp>

class GameManagement;
class WheelDrive;

// On the caravan body: any collision of the caravan is a crash of the towing vehicle, and the
// caravan can be put back where it stood at scene start. Contacts of its wheels with the ground go
// through the wheel physics and raise nothing here.
//
// The caravan is authored inactive and activated by the level start once it sits on the hitch, so
// its start pose is the hitched pose.
class CaravanDetector : public engine::Behaviour {
public:
    engine::Ref<WheelDrive> wheelDrive;  ///< the towing vehicle's drive model, set by the level start
    engine::Ref<GameManagement> gameManagement;
    glm::vec3 startEuler{0.0f};     ///< degrees, world rotation at scene start
    glm::vec3 startPosition{0.0f};  ///< world position at scene start

    void Start() override;
    void FixedUpdate() override;
    void OnCollisionEnter(engine::Collision& collision) override;

    /// Back to the start pose, at rest. The towing vehicle is put back in the same frame.
    void Respawn();

private:
    void PlaceAtStart();

    bool placeAgain_ = false;
};

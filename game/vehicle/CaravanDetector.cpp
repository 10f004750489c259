#include "game/vehicle/CaravanDetector.h"

#include "game/level/GameManagement.h"
#include "game/vehicle/WheelDrive.h"

#include "engine/core/GameObject.h"
#include "engine/core/Quaternion.h"
#include "engine/physics/Collision.h"
#include "engine/physics/Rigidbody.h"

void CaravanDetector::Start() {
    startEuler = transform().eulerAngles();
    startPosition = transform().position();
    gameManagement = GameManagement::instance;
}

void CaravanDetector::OnCollisionEnter(engine::Collision& collision) {
    (void)collision;
    if (WheelDrive* drive = wheelDrive.get()) drive->CollisionFromTrailer();
}

void CaravanDetector::Respawn() {
    PlaceAtStart();
    // The hitch rides on the car, which is put back in the same frame: during the next physics
    // step it travels from where the car was to where it is now and drags the caravan along. So the
    // caravan is put back once more after that step.
    placeAgain_ = true;
}

void CaravanDetector::FixedUpdate() {
    if (!placeAgain_) return;
    placeAgain_ = false;
    PlaceAtStart();
}

void CaravanDetector::PlaceAtStart() {
    // A caravan put back keeps no speed from where it was.
    if (auto* body = GetComponent<engine::Rigidbody>()) {
        body->SetVelocity(glm::vec3(0.0f));
        body->SetAngularVelocity(glm::vec3(0.0f));
    }
    transform().SetPositionAndRotation(startPosition, engine::Quaternion::Euler(startEuler));
}

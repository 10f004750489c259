/*
 * Records the poses of a moving vehicle, and of its trailer if there is one, and puts them back at
 * an earlier pose on request. Start fills in the vehicle's drive model if unset and launches the
 * Trail coroutine, which appends to the pose lists through Record. Respawn reads those lists near
 * their end, or falls back to the spawn point while the trail is short.
 */
#include "game/vehicle/WaypointCreator.h"

#include "game/level/GameManagement.h"
#include "game/vehicle/CaravanDetector.h"
#include "game/vehicle/WheelDrive.h"

#include "engine/core/Log.h"
#include "engine/core/Quaternion.h"
#include "engine/physics/Rigidbody.h"

namespace {

// A body put somewhere else keeps no speed from where it was, or it would fly off the new pose.
void Place(engine::GameObject& object, const glm::vec3& position, const glm::vec3& euler) {
    // An object without a Rigidbody is simply moved.
    if (auto* body = object.GetComponent<engine::Rigidbody>()) {
        body->SetVelocity(glm::vec3(0.0f));
        body->SetAngularVelocity(glm::vec3(0.0f));
    }
    object.transform().SetPositionAndRotation(position, engine::Quaternion::Euler(euler));
}

}  // namespace

void WaypointCreator::Start() {
    if (!wheelDrive) wheelDrive = engine::Ref<WheelDrive>(GetComponent<WheelDrive>());
    if (!gameManagement) gameManagement = GameManagement::instance;
    positions.reserve(kReservedRecords);
    eulers.reserve(kReservedRecords);
    if (caravanDetector) {
        caravanPosition.reserve(kReservedRecords);
        caravanEuler.reserve(kReservedRecords);
    }
    StartCoroutine(Trail());
}

engine::Routine WaypointCreator::Trail() {
    for (;;) {
        // Looked up afresh on each pass, so an empty reference only pauses recording.
        const WheelDrive* drive = wheelDrive.get();
        if (drive && drive->speed > kRecordSpeed && !drive->isFinishedGame) {
            Record();
            co_await engine::WaitForSeconds{waitTime};
        }
        // Also reached after the wait above, so records lie waitTime plus a frame apart; while the
        // vehicle stands still or is frozen, this yield keeps the endless loop from blocking the
        // game.
        co_await engine::NextFrame{};
    }
}

void WaypointCreator::Record() {
    positions.push_back(transform().position());
    eulers.push_back(transform().eulerAngles());
    if (CaravanDetector* caravan = caravanDetector.get()) {
        caravanPosition.push_back(caravan->transform().position());
        caravanEuler.push_back(caravan->transform().eulerAngles());
    }
}

void WaypointCreator::Respawn() {
    const std::size_t c = positions.size();
    if (c < kMinTrail) {
        if (spawnPointTransform) {
            engine::Transform& at = spawnPointTransform->transform();
            Place(gameObject(), at.position(), at.eulerAngles());
        } else {
            engine::Log::Error("WaypointCreator: no spawn point to put the vehicle back at");
        }
        if (CaravanDetector* caravan = caravanDetector.get()) caravan->Respawn();
        return;
    }
    // kMinTrail exceeds kStepsBack, so the unsigned subtraction cannot wrap: 4 records give index
    // 1, 10 give index 7, the third from the end.
    const std::size_t i = c - kStepsBack;
    Place(gameObject(), positions[i], eulers[i]);
    // A trailer hitched after the trail began has fewer records; it goes back to its own start.
    if (CaravanDetector* caravan = caravanDetector.get()) {
        if (i < caravanPosition.size()) Place(caravan->gameObject(), caravanPosition[i], caravanEuler[i]);
        else caravan->Respawn();
    }
}

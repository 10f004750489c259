#include "content/levels/LevelCameraMount.h"

#include "content/vehicles/LotFollowCamera.h"
#include "game/level/GameManagement.h"
#include "game/vehicle/WheelDrive.h"

#include "engine/core/GameObject.h"

void LevelCameraMount::LateUpdate() {
    if (!follow || !level) return;
    // Asked every frame, not once: a restart or a car change spawns a new car, and the old one's
    // handle then reads empty.
    WheelDrive* drive = level->wheelDrive.get();
    engine::GameObject* car = drive ? &drive->gameObject() : nullptr;
    if (car && follow->target.get() != car) {
        follow->target = engine::Ref<engine::GameObject>(car);
        // This behaviour may run after the follower this frame; place the camera now so the first
        // frame with a car is already seen from behind it.
        follow->LateUpdate();
    }
}

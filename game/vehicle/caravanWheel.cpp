/*
 * Each update gives the wheel collider its torque and copies the towing wheel's rim rotation,
 * skipping whichever is absent.
 */
#include "game/vehicle/caravanWheel.h"

#include "engine/physics/WheelCollider.h"

void caravanWheel::Update() {
    if (auto* wheel = GetComponent<engine::WheelCollider>()) wheel->motorTorque = kMotorTorque;
    const engine::Transform* rims = carWheel.get();
    if (rims && rims->childCount() > 0) transform().SetLocalRotation(rims->GetChild(0)->localRotation());
}

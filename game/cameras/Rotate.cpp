/*
 * Accumulates yaw in `angle` and overwrites the object's whole rotation with it each update.
 */
#include "game/cameras/Rotate.h"

#include "engine/core/Time.h"
#include "engine/core/Transform.h"

void Rotate::Start() { angle = transform().eulerAngles(); }

void Rotate::Update() {
    // A 0.02 s frame adds 2 degrees.
    angle.y += kDegreesPerSecond * engine::Time::deltaTime;
    transform().SetEulerAngles(angle);
}

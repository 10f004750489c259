/*
 * Moves its own transform around a target on a flat circle, advancing the heading each frame and
 * aiming at a point above the target.
 */
#include "game/menu/ShowroomTurntable.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"

#include <glm/glm.hpp>

#include <cmath>

void ShowroomTurntable::Start() { Place(); }

void ShowroomTurntable::LateUpdate() {
    // Wrapping keeps the angle small, so float precision does not fade in a long session.
    heading = std::fmod(heading + degreesPerSecond * engine::Time::deltaTime, 360.0f);
    Place();
}

void ShowroomTurntable::Place() {
    if (!target) return;
    const glm::vec3 spot = target->transform().position();
    const float h = glm::radians(heading);
    // Heading 0 puts the camera on the +Z side of the spot, 90 on the +X side.
    transform().SetPosition(spot + glm::vec3(std::sin(h) * radius, height, std::cos(h) * radius));
    transform().LookAt(spot + glm::vec3(0.0f, lookHeight, 0.0f));
}

#include "game/cameras/arrowRot.h"

#include "engine/core/Transform.h"
#include "engine/render/Camera.h"

void arrowRot::Start() { mainCam = engine::Ref<engine::Camera>(engine::Camera::main()); }

void arrowRot::FixedUpdate() {
    const engine::Transform* target = nullptr;
    if (isLookAtCar) {
        if (carObject) target = &carObject->transform();
    } else if (mainCam) {
        target = &mainCam->transform();
    }
    if (!target) return;
    const glm::vec3 own = transform().position();
    const glm::vec3 at(target->position().x, own.y, target->position().z);
    // Right above or below the arrow there is no heading to turn to.
    if (glm::dot(at - own, at - own) > 1e-8f) transform().LookAt(at);
}

#include "content/vehicles/LotFollowCamera.h"

#include "engine/core/Transform.h"

#include <glm/glm.hpp>

void LotFollowCamera::LateUpdate() {
    engine::GameObject* car = target.get();
    if (!car) return;
    const engine::Transform& t = car->transform();
    glm::vec3 back = -t.forward();
    back.y = 0.0f;
    // A car pointing straight up or down has no heading; keep the last view direction then.
    if (glm::dot(back, back) < 1e-4f) {
        back = transform().position() - t.position();
        back.y = 0.0f;
        if (glm::dot(back, back) < 1e-4f) back = glm::vec3(0.0f, 0.0f, -1.0f);
    }
    back = glm::normalize(back);
    const glm::vec3 up(0.0f, 1.0f, 0.0f);
    transform().SetPosition(t.position() + back * distance + up * height);
    transform().LookAt(t.position() + up * aimHeight);
}

#pragma once

#include <glm/glm.hpp>

class btCollisionObject;

namespace engine {

/// The closest thing a ray cast met.
struct RayHit {
    glm::vec3 point{0.0f};
    glm::vec3 normal{0.0f, 1.0f, 0.0f};        ///< unit, facing the ray's origin
    float distance = 0.0f;                      ///< m from the ray's origin
    const btCollisionObject* object = nullptr;
    int childIndex = -1;                        ///< the compound child hit, -1 for a plain shape
};

} // namespace engine

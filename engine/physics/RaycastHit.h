#pragma once

#include <glm/glm.hpp>

namespace engine {

class Collider;
class Rigidbody;
class Transform;

/// What Physics::Raycast met.
struct RaycastHit {
    glm::vec3 point{0.0f};
    glm::vec3 normal{0.0f, 1.0f, 0.0f};  ///< unit, facing the ray's origin
    float distance = 0.0f;               ///< m from the ray's origin
    Collider* collider = nullptr;

    Rigidbody* rigidbody() const;        ///< the collider's attached body, or null
    Transform* transform() const;        ///< the collider's Transform, or null
};

} // namespace engine

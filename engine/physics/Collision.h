#pragma once

#include <glm/glm.hpp>

#include <vector>

namespace engine {

class Collider;
class GameObject;
class Rigidbody;
class Transform;

/// One point where two colliders touch.
struct ContactPoint {
    glm::vec3 point{0.0f};     ///< world, midway between the two surfaces
    glm::vec3 normal{0.0f};    ///< unit, from the other collider's surface toward the receiver's
    float separation = 0.0f;   ///< m; negative while the surfaces overlap
};

/// A contact as one side sees it; everything named here is the OTHER side, except `thisCollider`.
/// Valid for the duration of the callback that receives it.
class Collision {
public:
    Collider* collider = nullptr;      ///< the other collider
    GameObject* gameObject = nullptr;  ///< the other collider's object
    Rigidbody* rigidbody = nullptr;    ///< the other collider's body, null for a static collider
    Transform* transform = nullptr;    ///< the other collider's Transform
    Collider* thisCollider = nullptr;  ///< the receiver's own collider of the pair
    /// m/s: the receiver's body velocity minus the other's, as they were before this step's
    /// contacts were solved (what the impact was, not what is left of it).
    glm::vec3 relativeVelocity{0.0f};
    std::vector<ContactPoint> contacts;  ///< empty on exit
    /// N·s the solver applied this step to push the receiver away from the other.
    glm::vec3 impulse{0.0f};
};

} // namespace engine

#pragma once

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace engine {

/// A rigid placement: rotation, then translation. What a Bullet transform holds, in GLM.
struct Pose {
    glm::vec3 position{0.0f};
    glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};

    glm::vec3 operator*(const glm::vec3& point) const { return position + rotation * point; }
    Pose operator*(const Pose& inner) const
    {
        return {position + rotation * inner.position, glm::normalize(rotation * inner.rotation)};
    }
    Pose Inverse() const
    {
        const glm::quat back = glm::conjugate(rotation);
        return {-(back * position), back};
    }
};

} // namespace engine

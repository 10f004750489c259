#pragma once

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace engine {

/// Rotation helpers in the game's conventions (degrees; Euler applied Z, then X, then Y; +Z
/// forward, +Y up). glm::quat is the rotation type; these only build and read it.
class Quaternion {
public:
    static glm::quat Euler(const glm::vec3& degrees);
    static glm::quat Euler(float x, float y, float z) { return Euler(glm::vec3(x, y, z)); }
    /// Euler angles of `q`, each in [0, 360).
    static glm::vec3 ToEuler(const glm::quat& q);
    static glm::quat AngleAxis(float degrees, const glm::vec3& axis);
    /// Forward along `forward`, up as close to `up` as possible; identity for a zero forward.
    static glm::quat LookRotation(const glm::vec3& forward, const glm::vec3& up = glm::vec3(0, 1, 0));
    /// The shortest rotation taking direction `from` to direction `to`.
    static glm::quat FromToRotation(const glm::vec3& from, const glm::vec3& to);
    /// Angle in [0, 360) for any angle in degrees.
    static float NormalizeAngle(float degrees);
};

}  // namespace engine

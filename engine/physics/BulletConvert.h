#pragma once

#include <LinearMath/btMatrix3x3.h>
#include <LinearMath/btQuaternion.h>
#include <LinearMath/btVector3.h>
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

// The engine speaks GLM; Bullet speaks its own types. These are the only crossings.
namespace engine {

inline btVector3 toBullet(const glm::vec3& v) { return btVector3(v.x, v.y, v.z); }
inline glm::vec3 toGlm(const btVector3& v) { return glm::vec3(v.x(), v.y(), v.z()); }

inline btQuaternion toBullet(const glm::quat& q) { return btQuaternion(q.x, q.y, q.z, q.w); }
inline glm::quat toGlm(const btQuaternion& q) { return glm::quat(q.w(), q.x(), q.y(), q.z()); }

inline glm::mat3 toGlm(const btMatrix3x3& m)
{
    // glm is column-major: column c holds Bullet's column c.
    return glm::mat3(toGlm(m.getColumn(0)), toGlm(m.getColumn(1)), toGlm(m.getColumn(2)));
}

} // namespace engine

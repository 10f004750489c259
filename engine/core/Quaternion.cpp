#include "engine/core/Quaternion.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {
// Below this, a direction counts as zero (LookRotation) or two directions as parallel.
constexpr float kTiny = 1e-6f;
// Reading 359.99997 back for a rotation set to 0 only confuses the reader; closer than this to
// 360 reads as 0.
constexpr float kWrapSnap = 1e-4f;
}  // namespace

float Quaternion::NormalizeAngle(float degrees) {
    float a = std::fmod(degrees, 360.0f);
    if (a < 0.0f) a += 360.0f;
    if (a >= 360.0f - kWrapSnap) a = 0.0f;
    return a;
}

glm::quat Quaternion::AngleAxis(float degrees, const glm::vec3& axis) {
    const float len = glm::length(axis);
    if (len < kTiny) return glm::quat(1, 0, 0, 0);
    return glm::angleAxis(glm::radians(degrees), axis / len);
}

glm::quat Quaternion::Euler(const glm::vec3& d) {
    // Z first, then X, then Y: the rightmost factor acts first.
    return glm::angleAxis(glm::radians(d.y), glm::vec3(0, 1, 0)) *
           glm::angleAxis(glm::radians(d.x), glm::vec3(1, 0, 0)) *
           glm::angleAxis(glm::radians(d.z), glm::vec3(0, 0, 1));
}

glm::vec3 Quaternion::ToEuler(const glm::quat& q) {
    // R = Ry·Rx·Rz gives m12 = -sin x, (m02, m22) = cos x·(sin y, cos y), (m10, m11) = cos x·(sin z, cos z).
    // glm matrices are column-major: m[column][row].
    const glm::mat3 m = glm::mat3_cast(glm::normalize(q));
    const float sx = std::clamp(-m[2][1], -1.0f, 1.0f);
    float x = std::asin(sx);
    float y, z;
    if (std::abs(sx) < 0.99999f) {
        y = std::atan2(m[2][0], m[2][2]);
        z = std::atan2(m[0][1], m[1][1]);
    } else {
        // Looking straight up or down: Y and Z turn about the same axis; give it all to Y.
        z = 0.0f;
        y = std::atan2(-m[0][2], m[0][0]);
    }
    return {NormalizeAngle(glm::degrees(x)), NormalizeAngle(glm::degrees(y)), NormalizeAngle(glm::degrees(z))};
}

glm::quat Quaternion::FromToRotation(const glm::vec3& from, const glm::vec3& to) {
    const float lf = glm::length(from), lt = glm::length(to);
    if (lf < kTiny || lt < kTiny) return glm::quat(1, 0, 0, 0);
    const glm::vec3 a = from / lf, b = to / lt;
    const float d = glm::dot(a, b);
    if (d > 1.0f - kTiny) return glm::quat(1, 0, 0, 0);
    if (d < -1.0f + kTiny) {
        // Opposite: any axis at right angles will do.
        glm::vec3 axis = glm::cross(glm::vec3(1, 0, 0), a);
        if (glm::length(axis) < kTiny) axis = glm::cross(glm::vec3(0, 1, 0), a);
        return glm::angleAxis(glm::pi<float>(), glm::normalize(axis));
    }
    const glm::vec3 c = glm::cross(a, b);
    return glm::normalize(glm::quat(1.0f + d, c.x, c.y, c.z));
}

glm::quat Quaternion::LookRotation(const glm::vec3& forward, const glm::vec3& up) {
    const float len = glm::length(forward);
    if (len < kTiny) return glm::quat(1, 0, 0, 0);
    const glm::vec3 z = forward / len;
    glm::vec3 x = glm::cross(up, z);
    if (glm::length(x) < kTiny) return FromToRotation(glm::vec3(0, 0, 1), z);  // up along forward
    x = glm::normalize(x);
    const glm::vec3 y = glm::cross(z, x);
    return glm::normalize(glm::quat_cast(glm::mat3(x, y, z)));
}

}  // namespace engine

/*
 * Turns a rig toward a point by splitting the aim into yaw and pitch, easing each separately and
 * building the rotation again. No roll goes into the result, so any in the previous rotation is
 * dropped.
 */
#include "engine/rig/Composer.h"

#include "engine/core/Quaternion.h"

#include <cmath>

namespace engine {

namespace {

constexpr float kNinetyNine = 4.6052f;  // ln(100), see Recentering

// The share of the remaining gap closed in dt. A step as long as the damping closes 99 %; two of
// half that length close 90 % each and leave the same 1 %.
float Ease(float damping, float dt) { return damping > 0.0f ? 1.0f - std::exp(-kNinetyNine * dt / damping) : 1.0f; }

}  // namespace

glm::vec2 Composer::YawPitchOf(const glm::vec3& d) {
    const float flat = std::sqrt(d.x * d.x + d.z * d.z);
    return {glm::degrees(std::atan2(d.x, d.z)), glm::degrees(std::atan2(-d.y, flat))};
}

glm::quat Composer::FromYawPitch(const glm::vec2& yp) {
    return Quaternion::AngleAxis(yp.x, glm::vec3(0, 1, 0)) * Quaternion::AngleAxis(yp.y, glm::vec3(1, 0, 0));
}

glm::quat Composer::Aim(const glm::vec3& cameraPosition, const glm::vec3& aimPoint, const glm::quat& previous,
                        float dt, bool snap) const {
    const glm::vec3 to = aimPoint - cameraPosition;
    // A point practically at the camera gives no direction to aim in.
    if (glm::dot(to, to) < 1e-8f) return previous;
    const glm::vec2 wanted = YawPitchOf(to);
    if (snap) return FromYawPitch(wanted);
    const glm::vec2 was = YawPitchOf(previous * glm::vec3(0.0f, 0.0f, 1.0f));
    // The shorter way round: a heading of 179 to -179 is two degrees, not 358.
    const float yawDelta = std::remainder(wanted.x - was.x, 360.0f);
    return FromYawPitch({was.x + yawDelta * Ease(horizontalDamping, dt),
                         was.y + (wanted.y - was.y) * Ease(verticalDamping, dt)});
}

}  // namespace engine

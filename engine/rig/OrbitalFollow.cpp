/*
 * Holds a camera at an offset that turns with the target's heading, plus the player's own turn,
 * and eases it there. Only the heading is taken, so the target's pitch and roll do not swing the
 * camera.
 */
#include "engine/rig/OrbitalFollow.h"

#include "engine/core/Quaternion.h"
#include "engine/core/Transform.h"

#include <cmath>

namespace engine {

namespace {

constexpr float kNinetyNine = 4.6052f;  // ln(100), see Recentering

}  // namespace

float OrbitalFollow::HeadingOf(const Transform& target) {
    const glm::vec3 f = target.forward();
    if (std::abs(f.x) < 1e-6f && std::abs(f.z) < 1e-6f) return 0.0f;  // looking straight up or down
    return glm::degrees(std::atan2(f.x, f.z));
}

glm::vec3 OrbitalFollow::Position(const Transform& target, float dt, bool snap) {
    const bool input = xAxis.Update(dt);
    recenterToTargetHeading.Step(xAxis, 0.0f, dt, input);
    const glm::quat frame = Quaternion::AngleAxis(HeadingOf(target) + xAxis.value, glm::vec3(0.0f, 1.0f, 0.0f));
    const glm::vec3 wanted = target.position() + frame * followOffset;
    if (snap || damping <= 0.0f) {
        // Also the starting point for later damped steps, which ease from last_.
        last_ = wanted;
    } else {
        // Exponential, so the share covered over a given time does not depend on the step length.
        last_ += (wanted - last_) * (1.0f - std::exp(-kNinetyNine * dt / damping));
    }
    return last_;
}

}  // namespace engine

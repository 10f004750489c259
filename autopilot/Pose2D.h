#pragma once

#include <glm/glm.hpp>

#include <cmath>

namespace autopilot_detail {
constexpr float kDegToRad = 0.017453292519943295f;
}

// A vehicle's place on the lot seen from above: x right, z forward, yaw in degrees turning from +Z
// toward +X (a positive yaw is a right turn, as the transform's Euler angles have it).
struct Pose2D {
    float x = 0.0f;    ///< m
    float z = 0.0f;    ///< m
    float yaw = 0.0f;  ///< degrees

    glm::vec2 position() const { return {x, z}; }
    /// Unit vector of the nose in (x, z).
    glm::vec2 forward() const {
        const float r = yaw * autopilot_detail::kDegToRad;
        return {std::sin(r), std::cos(r)};
    }
    /// Unit vector of the right flank in (x, z).
    glm::vec2 right() const {
        const glm::vec2 f = forward();
        return {f.y, -f.x};
    }
    /// A point given in the vehicle's frame (across, along) in world (x, z).
    glm::vec2 ToWorld(const glm::vec2& local) const { return position() + right() * local.x + forward() * local.y; }

    /// `degrees` brought into (-180, 180].
    static float WrapDegrees(float degrees) {
        float a = std::fmod(degrees + 180.0f, 360.0f);
        if (a < 0.0f) a += 360.0f;
        return a - 180.0f;
    }
};

#pragma once

#include "autopilot/Pose2D.h"

#include <glm/glm.hpp>

#include <array>

// A rectangle on the ground plane: a centre, half extents across (local x) and along (local z),
// turned by a yaw like a Pose2D. Vehicles, spots and obstacles all reduce to these from above.
struct OrientedBox2D {
    Pose2D pose;            ///< centre and turn
    glm::vec2 half{0.5f};   ///< m, half width (across) and half length (along)

    std::array<glm::vec2, 4> Corners() const;
    /// True when the two rectangles share any area (touching edges count).
    bool Overlaps(const OrientedBox2D& other) const;
    /// True when `point` lies inside this rectangle shrunk by `margin` m on every side.
    bool Contains(const glm::vec2& point, float margin = 0.0f) const;
    /// Radius of the circle around the centre that holds the rectangle.
    float Radius() const { return glm::length(half); }
    OrientedBox2D Grown(float margin) const { return {pose, half + glm::vec2(margin)}; }
};

/*
 * Geometry of turned rectangles on the ground, worked out by projecting onto their own right and
 * forward directions. The overlap test rejects distant pairs by their surrounding circles before
 * trying the separating axes.
 */
#include "autopilot/OrientedBox2D.h"

#include <cmath>

std::array<glm::vec2, 4> OrientedBox2D::Corners() const {
    return {pose.ToWorld({-half.x, -half.y}), pose.ToWorld({half.x, -half.y}), pose.ToWorld({half.x, half.y}),
            pose.ToWorld({-half.x, half.y})};
}

bool OrientedBox2D::Overlaps(const OrientedBox2D& other) const {
    const glm::vec2 d = other.pose.position() - pose.position();
    const float reach = Radius() + other.Radius();
    if (glm::dot(d, d) > reach * reach) return false;
    // Separating axes: the two edge directions of each rectangle.
    const glm::vec2 axes[4] = {pose.right(), pose.forward(), other.pose.right(), other.pose.forward()};
    for (const glm::vec2& axis : axes) {
        // Half the length of each rectangle's shadow on the axis. Half extents of 1 and 2 m seen
        // along a 45 degree axis give 0.71 + 1.41 = 2.12 m.
        const float a = half.x * std::fabs(glm::dot(pose.right(), axis)) + half.y * std::fabs(glm::dot(pose.forward(), axis));
        const float b = other.half.x * std::fabs(glm::dot(other.pose.right(), axis)) +
                        other.half.y * std::fabs(glm::dot(other.pose.forward(), axis));
        if (std::fabs(glm::dot(d, axis)) > a + b) return false;
    }
    return true;
}

// A negative margin grows the rectangle; one larger than a half extent leaves no point inside.
bool OrientedBox2D::Contains(const glm::vec2& point, float margin) const {
    const glm::vec2 d = point - pose.position();
    return std::fabs(glm::dot(d, pose.right())) <= half.x - margin &&
           std::fabs(glm::dot(d, pose.forward())) <= half.y - margin;
}

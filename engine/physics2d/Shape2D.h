#pragma once

#include <glm/vec2.hpp>

#include <array>

namespace engine {

/// A collider's outline in screen pixels (y up): a circle, or a convex quadrilateral (a box after
/// the widget's rotation, scale and any shear of its parents).
class Shape2D {
public:
    static Shape2D Circle(glm::vec2 center, float radius);
    /// Corners in order around the outline (either direction).
    static Shape2D Quad(const std::array<glm::vec2, 4>& corners);

    bool isCircle() const { return circle_; }
    glm::vec2 center() const;
    float radius() const { return radius_; }
    const std::array<glm::vec2, 4>& corners() const { return corners_; }

    /// True when the two outlines share at least one point; touching counts.
    static bool Overlap(const Shape2D& a, const Shape2D& b);
    bool Contains(glm::vec2 point) const;

private:
    bool circle_ = true;
    glm::vec2 center_{0.0f};
    float radius_ = 0.0f;
    std::array<glm::vec2, 4> corners_{};
};

}  // namespace engine

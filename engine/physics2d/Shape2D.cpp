/*
 * Tests circles and convex quads for overlap and for containing a point. Overlap picks the method
 * by the kinds of the two sides: summed radii for two circles, separating axes for two quads, and
 * for a mixed pair the centre inside the quad or an edge within the radius. Distances are compared
 * squared, which needs no square root, and equality counts as touching.
 */
#include "engine/physics2d/Shape2D.h"

#include <glm/geometric.hpp>

#include <algorithm>
#include <limits>

namespace engine {

namespace {

// Separating axes: two convex outlines are apart exactly when their projections on one of the
// edge normals do not meet. Quads are small, so every edge of both is tried.
void Project(const std::array<glm::vec2, 4>& points, glm::vec2 axis, float& lo, float& hi) {
    // The range starts inverted, so the first point sets both ends.
    lo = std::numeric_limits<float>::max();
    hi = std::numeric_limits<float>::lowest();
    for (glm::vec2 p : points) {
        const float d = glm::dot(p, axis);
        lo = std::min(lo, d);
        hi = std::max(hi, d);
    }
}

bool SeparatedOnEdgesOf(const std::array<glm::vec2, 4>& edges, const std::array<glm::vec2, 4>& a,
                        const std::array<glm::vec2, 4>& b) {
    for (std::size_t i = 0; i < 4; ++i) {
        const glm::vec2 e = edges[(i + 1) % 4] - edges[i];
        // The edge turned by 90 degrees: (4, 0) gives (0, 4). It needs no unit length, as both
        // projections are scaled alike.
        const glm::vec2 axis{-e.y, e.x};
        if (glm::dot(axis, axis) == 0.0f) continue;  // a box squashed to a line or a point
        float aLo, aHi, bLo, bHi;
        Project(a, axis, aLo, aHi);
        Project(b, axis, bLo, bHi);
        // Strict comparisons: ranges 0 to 4 and 4 to 6 touch, so they are not apart.
        if (aHi < bLo || bHi < aLo) return true;
    }
    return false;
}

glm::vec2 ClosestPointOnSegment(glm::vec2 p, glm::vec2 a, glm::vec2 b) {
    const glm::vec2 ab = b - a;
    const float len2 = glm::dot(ab, ab);
    // Without this, a segment of no length would divide by zero below.
    if (len2 == 0.0f) return a;
    // The projection's share of the segment: from (0, 0) to (4, 0), the point (6, 3) gives 24 / 16
    // = 1.5, clamped to 1, so the end (4, 0) is closest.
    const float t = std::clamp(glm::dot(p - a, ab) / len2, 0.0f, 1.0f);
    return a + ab * t;
}

bool QuadContains(const std::array<glm::vec2, 4>& q, glm::vec2 p) {
    // Inside a convex outline: on the same side of every edge, whichever way it winds.
    bool anyPositive = false, anyNegative = false;
    for (std::size_t i = 0; i < 4; ++i) {
        const glm::vec2 e = q[(i + 1) % 4] - q[i];
        const glm::vec2 r = p - q[i];
        // The sign tells the side of the edge. Zero lies on its line and sets neither flag, so
        // border points count as inside.
        const float cross = e.x * r.y - e.y * r.x;
        anyPositive |= cross > 0.0f;
        anyNegative |= cross < 0.0f;
    }
    return !(anyPositive && anyNegative);
}

bool CircleQuad(const Shape2D& circle, const Shape2D& quad) {
    const glm::vec2 c = circle.center();
    // Needed for a small circle deep inside the quad, where each edge is farther away than the
    // radius.
    if (QuadContains(quad.corners(), c)) return true;
    const float r2 = circle.radius() * circle.radius();
    for (std::size_t i = 0; i < 4; ++i) {
        const glm::vec2 q = ClosestPointOnSegment(c, quad.corners()[i], quad.corners()[(i + 1) % 4]);
        const glm::vec2 d = q - c;
        if (glm::dot(d, d) <= r2) return true;
    }
    return false;
}

}  // namespace

Shape2D Shape2D::Circle(glm::vec2 center, float radius) {
    Shape2D s;
    s.circle_ = true;
    s.center_ = center;
    // A negative radius becomes 0; squared in Contains, -5 would otherwise act as 5.
    s.radius_ = std::max(0.0f, radius);
    return s;
}

Shape2D Shape2D::Quad(const std::array<glm::vec2, 4>& corners) {
    Shape2D s;
    s.circle_ = false;
    s.corners_ = corners;
    s.center_ = (corners[0] + corners[1] + corners[2] + corners[3]) * 0.25f;
    return s;
}

glm::vec2 Shape2D::center() const { return center_; }

bool Shape2D::Contains(glm::vec2 point) const {
    if (circle_) {
        const glm::vec2 d = point - center_;
        return glm::dot(d, d) <= radius_ * radius_;
    }
    return QuadContains(corners_, point);
}

bool Shape2D::Overlap(const Shape2D& a, const Shape2D& b) {
    if (a.circle_ && b.circle_) {
        const glm::vec2 d = a.center_ - b.center_;
        const float r = a.radius_ + b.radius_;
        return glm::dot(d, d) <= r * r;
    }
    if (a.circle_) return CircleQuad(a, b);
    if (b.circle_) return CircleQuad(b, a);
    // The separating edge may belong to either quad, so the edges of both are tried.
    return !SeparatedOnEdgesOf(a.corners_, a.corners_, b.corners_) &&
           !SeparatedOnEdgesOf(b.corners_, a.corners_, b.corners_);
}

}  // namespace engine

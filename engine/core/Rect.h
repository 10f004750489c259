#pragma once

#include <glm/vec2.hpp>

namespace engine {

/// An axis-aligned rectangle: (x, y) is its minimum corner, y up. The renderer uses it in screen
/// pixels (origin at the bottom-left) and in viewport units (0..1); the interface in a widget's
/// local units and in screen pixels. The owner of a field says which.
struct Rect {
    float x = 0.0f;
    float y = 0.0f;
    float width = 0.0f;
    float height = 0.0f;

    constexpr Rect() = default;
    constexpr Rect(float x_, float y_, float w, float h) : x(x_), y(y_), width(w), height(h) {}
    constexpr Rect(glm::vec2 minCorner, glm::vec2 size)
        : x(minCorner.x), y(minCorner.y), width(size.x), height(size.y) {}
    static constexpr Rect MinMax(float xMin, float yMin, float xMax, float yMax) {
        return Rect(xMin, yMin, xMax - xMin, yMax - yMin);
    }
    static constexpr Rect MinMax(glm::vec2 lo, glm::vec2 hi) { return Rect(lo, hi - lo); }

    constexpr float xMin() const { return x; }
    constexpr float yMin() const { return y; }
    constexpr float xMax() const { return x + width; }
    constexpr float yMax() const { return y + height; }
    constexpr glm::vec2 min() const { return {x, y}; }
    constexpr glm::vec2 max() const { return {x + width, y + height}; }
    constexpr glm::vec2 size() const { return {width, height}; }
    constexpr glm::vec2 center() const { return {x + width * 0.5f, y + height * 0.5f}; }
    /// No area: zero or negative width or height (or NaN).
    constexpr bool empty() const { return !(width > 0.0f) || !(height > 0.0f); }

    /// Edges included, so a point on the border between two touching widgets hits both and draw
    /// order decides. A rectangle without area contains nothing.
    constexpr bool Contains(glm::vec2 p) const {
        return !empty() && p.x >= x && p.x <= xMax() && p.y >= y && p.y <= yMax();
    }
    /// The common part; an empty rect (width and height 0, at the nearer corner) when they do not
    /// overlap.
    Rect Intersection(const Rect& o) const;

    friend constexpr bool operator==(const Rect&, const Rect&) = default;
};

}  // namespace engine

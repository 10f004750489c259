#pragma once

#include <glm/vec2.hpp>

namespace engine {

/// An axis-aligned rectangle: (x, y) is its minimum corner. Used in pixels (screen space, origin at
/// the bottom-left, y up) and in viewport units (0..1), as the owner documents.
struct Rect {
    float x = 0.0f;
    float y = 0.0f;
    float width = 0.0f;
    float height = 0.0f;

    constexpr Rect() = default;
    constexpr Rect(float x_, float y_, float w, float h) : x(x_), y(y_), width(w), height(h) {}
    static constexpr Rect MinMax(float xMin, float yMin, float xMax, float yMax) {
        return Rect(xMin, yMin, xMax - xMin, yMax - yMin);
    }

    constexpr float xMin() const { return x; }
    constexpr float yMin() const { return y; }
    constexpr float xMax() const { return x + width; }
    constexpr float yMax() const { return y + height; }
    constexpr glm::vec2 min() const { return {x, y}; }
    constexpr glm::vec2 max() const { return {x + width, y + height}; }
    constexpr glm::vec2 size() const { return {width, height}; }
    constexpr glm::vec2 center() const { return {x + width * 0.5f, y + height * 0.5f}; }
    constexpr bool empty() const { return !(width > 0.0f) || !(height > 0.0f); }

    /// Min edges inclusive, max edges exclusive, so tiled rects never both claim a point.
    constexpr bool Contains(glm::vec2 p) const { return p.x >= x && p.x < xMax() && p.y >= y && p.y < yMax(); }
    constexpr bool Overlaps(const Rect& o) const {
        return o.x < xMax() && o.xMax() > x && o.y < yMax() && o.yMax() > y;
    }
    /// The common part; an empty rect (width or height 0) when they do not overlap.
    Rect Intersection(const Rect& o) const;

    friend constexpr bool operator==(const Rect&, const Rect&) = default;
};

}  // namespace engine

#pragma once

#include <glm/common.hpp>
#include <glm/vec2.hpp>

namespace engine {

/// An axis-aligned rectangle: `min` is its lower-left corner (y up), `size` its width and height.
struct UiRect {
    glm::vec2 min{0.0f};
    glm::vec2 size{0.0f};

    static UiRect FromMinMax(glm::vec2 lo, glm::vec2 hi) { return {lo, hi - lo}; }

    glm::vec2 max() const { return min + size; }
    glm::vec2 center() const { return min + size * 0.5f; }
    float width() const { return size.x; }
    float height() const { return size.y; }

    /// Edges included, so a point on the border between two touching widgets hits both and draw
    /// order decides.
    bool Contains(glm::vec2 p) const { return p.x >= min.x && p.y >= min.y && p.x <= min.x + size.x && p.y <= min.y + size.y; }

    /// The overlap; an empty (zero-size) rectangle when they do not meet.
    UiRect Intersect(const UiRect& other) const {
        const glm::vec2 lo = glm::max(min, other.min);
        const glm::vec2 hi = glm::max(lo, glm::min(max(), other.max()));
        return FromMinMax(lo, hi);
    }

    friend bool operator==(const UiRect&, const UiRect&) = default;
};

}  // namespace engine

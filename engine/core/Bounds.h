#pragma once

#include <glm/glm.hpp>

namespace engine {

/// An axis-aligned box in world (or local) space: centre and half-size. A default Bounds is the
/// point at the origin.
struct Bounds {
    glm::vec3 center{0.0f};
    glm::vec3 extents{0.0f};  ///< half the size along each axis, never negative

    Bounds() = default;
    Bounds(const glm::vec3& c, const glm::vec3& size) : center(c), extents(glm::abs(size) * 0.5f) {}
    static Bounds FromMinMax(const glm::vec3& min, const glm::vec3& max);

    glm::vec3 size() const { return extents * 2.0f; }
    glm::vec3 min() const { return center - extents; }
    glm::vec3 max() const { return center + extents; }

    /// Grows to include the point / the box.
    void Encapsulate(const glm::vec3& point);
    void Encapsulate(const Bounds& other);
    bool Contains(const glm::vec3& point) const;  ///< faces included
    bool Intersects(const Bounds& other) const;   ///< touching counts
    /// The box around this one after `matrix` (rotation, scale, translation).
    Bounds Transformed(const glm::mat4& matrix) const;
};

}  // namespace engine

#include "engine/core/Bounds.h"

#include <cmath>

namespace engine {

Bounds Bounds::FromMinMax(const glm::vec3& min, const glm::vec3& max) {
    Bounds b;
    b.center = (min + max) * 0.5f;
    b.extents = glm::abs(max - min) * 0.5f;
    return b;
}

void Bounds::Encapsulate(const glm::vec3& point) { *this = FromMinMax(glm::min(min(), point), glm::max(max(), point)); }

void Bounds::Encapsulate(const Bounds& other) {
    *this = FromMinMax(glm::min(min(), other.min()), glm::max(max(), other.max()));
}

bool Bounds::Contains(const glm::vec3& point) const {
    const glm::vec3 d = glm::abs(point - center);
    return d.x <= extents.x && d.y <= extents.y && d.z <= extents.z;
}

bool Bounds::Intersects(const Bounds& other) const {
    const glm::vec3 d = glm::abs(other.center - center);
    const glm::vec3 reach = extents + other.extents;
    return d.x <= reach.x && d.y <= reach.y && d.z <= reach.z;
}

Bounds Bounds::Transformed(const glm::mat4& matrix) const {
    // The new half-size is the absolute linear part applied to the old one (Arvo), which is
    // exact for the box of the transformed corners and needs no loop over them.
    Bounds out;
    out.center = glm::vec3(matrix * glm::vec4(center, 1.0f));
    const glm::mat3 linear(matrix);
    for (int row = 0; row < 3; ++row) {
        float e = 0.0f;
        for (int col = 0; col < 3; ++col) e += std::abs(linear[col][row]) * extents[col];
        out.extents[row] = e;
    }
    return out;
}

}  // namespace engine

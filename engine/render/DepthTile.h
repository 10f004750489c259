#pragma once

#include <glm/glm.hpp>

#include <cstdint>
#include <vector>

namespace engine {

class Mesh;

/// A rectangle of a 16-bit depth map held on the CPU, and triangles drawn into it as a GL depth
/// pass draws them: a texel is covered when its centre is inside (an edge two triangles share
/// belongs to one of them), depth is interpolated in window space, pushed back by a slope-scaled
/// offset as glPolygonOffset does, and kept where it is nearer than what the texel holds (LESS).
/// Parts outside the near and far planes are clipped. Rows run from `min().y` up, as GL's do.
class DepthTile {
public:
    /// Which faces a draw keeps, by their winding in window space (y up).
    enum class Faces { Both, CounterClockwise, Clockwise };

    /// Takes texels [min, max) of the map; what they hold is undefined until filled.
    void Reset(glm::ivec2 min, glm::ivec2 max);
    glm::ivec2 min() const { return min_; }
    glm::ivec2 max() const { return max_; }
    glm::ivec2 size() const { return max_ - min_; }
    bool empty() const { return max_.x <= min_.x || max_.y <= min_.y; }
    /// Whether texels [min, max) all lie in this tile.
    bool Holds(glm::ivec2 min, glm::ivec2 max) const;

    uint16_t* data() { return values_.data(); }
    const uint16_t* data() const { return values_.data(); }
    uint16_t at(int x, int y) const;  ///< map texel coordinates
    void Fill(uint16_t value);
    /// Copies `other`'s texels where the two overlap.
    void CopyFrom(const DepthTile& other);

    /// glPolygonOffset(factor, units) for a 16-bit depth buffer.
    void SetOffset(float factor, float units);
    /// `a`, `b`, `c`: x and y in texels of the map, z the depth from 0 (near) to 1 (far).
    void DrawTriangle(const glm::vec3& a, const glm::vec3& b, const glm::vec3& c);
    /// The mesh's triangles under `toWindow` (object space to texels and depth); a triangle with
    /// a vertex behind the projection (w <= 0) is left out.
    void DrawMesh(const Mesh& mesh, const glm::mat4& toWindow, Faces faces);

private:
    glm::ivec2 min_{0}, max_{0};
    std::vector<uint16_t> values_;
    float offsetFactor_ = 0.0f;
    float offsetUnits_ = 0.0f;
    std::vector<glm::vec3> window_;  // DrawMesh's transformed vertices, kept to draw without allocating
    std::vector<uint8_t> behind_;
};

}  // namespace engine

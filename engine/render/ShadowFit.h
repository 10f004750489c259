#pragma once

#include <glm/glm.hpp>

#include <array>
#include <cstddef>

namespace engine {

/// Where the sun's shadow map lies: a square in the sun's view around the bounding sphere of the
/// camera's view slice (so turning the camera does not resize it), larger than the sphere by a
/// margin and kept while the sphere stays inside it. While the square stays, what never moves can
/// be drawn into the map once instead of every frame; when the view leaves it, the square is placed
/// around the view again, in whole texels (so static shadows land on the same texels and their
/// edges do not crawl).
class ShadowFit {
public:
    /// How much larger the square is than the view slice's sphere: the view can move a quarter
    /// of its radius in any direction before the square must follow.
    static constexpr float kMargin = 0.25f;

    /// The corners of a view slice: of the frustum cut by a floor, up to ten.
    struct Slice {
        std::array<glm::vec3, 10> corners;
        std::size_t count = 0;
    };
    /// The part of the view slice whose inverse view-projection is `inverseViewProj` that lies
    /// above the height `floor` (m; the lowest receiver in view): a camera looking down sees
    /// nothing further than where its frustum meets the floor, and the smaller slice gets the
    /// map's texels. Its corners: the near ones, each side edge's far end or where it meets the
    /// floor, and where the far plane's edges cross the floor.
    static Slice SliceAbove(const glm::mat4& inverseViewProj, float floor);

    /// Fits the square to `slice`, reaching `casterReach` m further towards
    /// the sun for casters outside the view. True when the square was placed anew (the first call,
    /// another sun direction, reach or map size, a slice much larger or smaller than the one it was
    /// made for, or one that left it): whatever a map drawn for the old square holds is stale.
    bool Follow(const Slice& slice, const glm::vec3& sunDirection, float casterReach, int mapSize);
    /// Forgets the square: the next Follow places it anew.
    void Reset() { valid_ = false; }

    /// World to light clip space for the square.
    const glm::mat4& lightViewProj() const { return lightViewProj_; }
    /// m per texel of the map.
    float texel() const { return texel_; }

private:
    bool valid_ = false;
    glm::vec3 sunDirection_{0.0f};
    float casterReach_ = 0.0f;
    int mapSize_ = 0;
    float radius_ = 0.0f;         ///< m, of the view slice's sphere the square was made for
    glm::vec3 center_{0.0f};      ///< of the square, in the sun's view space
    glm::mat4 lightViewProj_{1.0f};
    float texel_ = 0.0f;
};

}  // namespace engine

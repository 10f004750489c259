#include "engine/render/ShadowFit.h"

#include <glm/gtc/matrix_transform.hpp>

#include <algorithm>
#include <cmath>
#include <span>

namespace engine {

ShadowFit::Slice ShadowFit::SliceAbove(const glm::mat4& inverseViewProj, float floor) {
    // Corners in order around the frustum, so that neighbours share a far-plane edge.
    const glm::vec2 around[4] = {{-1, -1}, {1, -1}, {1, 1}, {-1, 1}};
    glm::vec3 nearCorner[4], farCorner[4];
    for (int i = 0; i < 4; ++i) {
        const glm::vec4 n = inverseViewProj * glm::vec4(around[i], -1.0f, 1.0f);
        const glm::vec4 f = inverseViewProj * glm::vec4(around[i], 1.0f, 1.0f);
        nearCorner[i] = glm::vec3(n) / n.w;
        farCorner[i] = glm::vec3(f) / f.w;
    }
    const auto meet = [floor](const glm::vec3& above, const glm::vec3& below) {
        return above + (below - above) * ((floor - above.y) / (below.y - above.y));
    };
    Slice slice;
    for (int i = 0; i < 4; ++i) slice.corners[slice.count++] = nearCorner[i];
    for (int i = 0; i < 4; ++i) {
        const bool cut = nearCorner[i].y > floor && farCorner[i].y < floor;
        slice.corners[slice.count++] = cut ? meet(nearCorner[i], farCorner[i]) : farCorner[i];
    }
    // Where the far plane crosses the floor, its edges meet it between a corner above and one below.
    for (int i = 0; i < 4 && slice.count < slice.corners.size(); ++i) {
        const glm::vec3 &a = farCorner[i], &b = farCorner[(i + 1) % 4];
        if ((a.y > floor) != (b.y > floor) && nearCorner[i].y > floor && nearCorner[(i + 1) % 4].y > floor)
            slice.corners[slice.count++] = a.y > floor ? meet(a, b) : meet(b, a);
    }
    return slice;
}

bool ShadowFit::Follow(const Slice& slice, const glm::vec3& sunDirection, float casterReach, int mapSize) {
    const auto corners = std::span<const glm::vec3>(slice.corners.data(), slice.count);
    glm::vec3 sliceCenter(0.0f);
    for (const auto& c : corners) sliceCenter += c;
    sliceCenter /= static_cast<float>(std::max<std::size_t>(corners.size(), 1));
    float radius = 0.0f;
    for (const auto& c : corners) radius = std::max(radius, glm::length(c - sliceCenter));
    // In 1/16 m steps, so that the jitter of a moving camera's matrices does not resize the square.
    radius = std::ceil(radius * 16.0f) / 16.0f;

    const glm::vec3 dir = glm::normalize(sunDirection);
    const glm::vec3 up = std::abs(dir.y) > 0.99f ? glm::vec3(0, 0, 1) : glm::vec3(0, 1, 0);
    const glm::mat4 lightView = glm::lookAt(glm::vec3(0.0f), dir, up);
    const glm::vec3 c = glm::vec3(lightView * glm::vec4(sliceCenter, 1.0f));

    // A slice a little smaller than the one the square was made for still fits in it: the
    // square keeps its size while the view's reach wobbles (a camera dipping over a bump).
    if (valid_ && dir == sunDirection_ && casterReach == casterReach_ && mapSize == mapSize_ && radius <= radius_ &&
        radius >= radius_ * (1.0f - kMargin)) {
        const glm::vec3 off = glm::abs(c - center_);
        if (std::max({off.x, off.y, off.z}) + radius <= radius_ * (1.0f + kMargin)) return false;
    }
    const float half = radius * (1.0f + kMargin);

    texel_ = 2.0f * half / static_cast<float>(std::max(mapSize, 1));
    center_ = glm::vec3(std::floor(c.x / texel_) * texel_, std::floor(c.y / texel_) * texel_, c.z);
    // Light space looks down -Z: a point at light-space z lies at distance -z along the sun's rays.
    const float nearPlane = -center_.z - half - casterReach;
    const float farPlane = -center_.z + half;
    lightViewProj_ = glm::ortho(center_.x - half, center_.x + half, center_.y - half, center_.y + half, nearPlane, farPlane) *
                     lightView;
    valid_ = true;
    sunDirection_ = dir;
    casterReach_ = casterReach;
    mapSize_ = mapSize;
    radius_ = radius;
    return true;
}

}  // namespace engine

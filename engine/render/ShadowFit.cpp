#include "engine/render/ShadowFit.h"

#include <glm/gtc/matrix_transform.hpp>

#include <algorithm>
#include <cmath>

namespace engine {

std::array<glm::vec3, 8> ShadowFit::SliceCorners(const glm::mat4& inverseViewProj, float floor) {
    std::array<glm::vec3, 8> corners;
    int k = 0;
    for (float x : {-1.0f, 1.0f})
        for (float y : {-1.0f, 1.0f}) {
            const glm::vec4 n = inverseViewProj * glm::vec4(x, y, -1.0f, 1.0f);
            const glm::vec4 f = inverseViewProj * glm::vec4(x, y, 1.0f, 1.0f);
            const glm::vec3 nearCorner = glm::vec3(n) / n.w;
            glm::vec3 farCorner = glm::vec3(f) / f.w;
            if (nearCorner.y > floor && farCorner.y < floor)
                farCorner = nearCorner + (farCorner - nearCorner) * ((floor - nearCorner.y) / (farCorner.y - nearCorner.y));
            corners[k++] = nearCorner;
            corners[k++] = farCorner;
        }
    return corners;
}

bool ShadowFit::Follow(const std::array<glm::vec3, 8>& corners, const glm::vec3& sunDirection, float casterReach,
                       int mapSize) {
    glm::vec3 sliceCenter(0.0f);
    for (const auto& c : corners) sliceCenter += c / 8.0f;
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

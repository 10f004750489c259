#include "engine/render/ShadowFit.h"

#include <glm/gtc/matrix_transform.hpp>

#include <algorithm>
#include <cmath>
#include <initializer_list>

namespace engine {

bool ShadowFit::Follow(const glm::mat4& inverseViewProj, const glm::vec3& sunDirection, float casterReach, int mapSize) {
    glm::vec3 corners[8];
    int k = 0;
    for (float x : {-1.0f, 1.0f})
        for (float y : {-1.0f, 1.0f})
            for (float z : {-1.0f, 1.0f}) {
                const glm::vec4 p = inverseViewProj * glm::vec4(x, y, z, 1.0f);
                corners[k++] = glm::vec3(p) / p.w;
            }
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

    const float half = radius * (1.0f + kMargin);
    if (valid_ && dir == sunDirection_ && casterReach == casterReach_ && mapSize == mapSize_ && radius == radius_) {
        const glm::vec3 off = glm::abs(c - center_);
        if (std::max({off.x, off.y, off.z}) + radius <= half) return false;
    }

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

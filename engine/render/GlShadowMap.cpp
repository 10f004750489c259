#include "engine/render/GlShadowMap.h"

#include <glm/gtc/matrix_transform.hpp>

#include <algorithm>
#include <cmath>
#include <initializer_list>

namespace engine {

GlShadowMap::~GlShadowMap() {
    if (fbo_) glDeleteFramebuffers(1, &fbo_);
    if (texture_) glDeleteTextures(1, &texture_);
}

bool GlShadowMap::Ensure(int size) {
    if (fbo_ && size == size_) return true;
    if (fbo_) glDeleteFramebuffers(1, &fbo_);
    if (texture_) glDeleteTextures(1, &texture_);
    glGenTextures(1, &texture_);
    glBindTexture(GL_TEXTURE_2D, texture_);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT24, size, size, 0, GL_DEPTH_COMPONENT, GL_UNSIGNED_INT, nullptr);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
    glGenFramebuffers(1, &fbo_);
    glBindFramebuffer(GL_FRAMEBUFFER, fbo_);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, texture_, 0);
    glDrawBuffer(GL_NONE);
    glReadBuffer(GL_NONE);
    const bool complete = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    size_ = complete ? size : 0;
    return complete;
}

glm::mat4 GlShadowMap::FitToView(const glm::mat4& inverseViewProj, const glm::vec3& sunDirection, float casterReach,
                                 int mapSize) {
    glm::vec3 corners[8];
    int k = 0;
    for (float x : {-1.0f, 1.0f})
        for (float y : {-1.0f, 1.0f})
            for (float z : {-1.0f, 1.0f}) {
                const glm::vec4 p = inverseViewProj * glm::vec4(x, y, z, 1.0f);
                corners[k++] = glm::vec3(p) / p.w;
            }
    glm::vec3 center(0.0f);
    for (const auto& c : corners) center += c / 8.0f;
    float radius = 0.0f;
    for (const auto& c : corners) radius = std::max(radius, glm::length(c - center));
    radius = std::ceil(radius * 16.0f) / 16.0f;

    const glm::vec3 dir = glm::normalize(sunDirection);
    const glm::vec3 up = std::abs(dir.y) > 0.99f ? glm::vec3(0, 0, 1) : glm::vec3(0, 1, 0);
    const glm::mat4 lightView = glm::lookAt(glm::vec3(0.0f), dir, up);
    glm::vec3 c = glm::vec3(lightView * glm::vec4(center, 1.0f));
    const float texel = 2.0f * radius / static_cast<float>(mapSize);
    c.x = std::floor(c.x / texel) * texel;
    c.y = std::floor(c.y / texel) * texel;
    // Light space looks down -Z: a point at light-space z lies at distance -z along the sun's rays.
    const float nearPlane = -c.z - radius - casterReach;
    const float farPlane = -c.z + radius;
    return glm::ortho(c.x - radius, c.x + radius, c.y - radius, c.y + radius, nearPlane, farPlane) * lightView;
}

bool GlShadowMap::CastsIntoView(const Bounds& caster, const glm::vec3& sunDirection, float lowestReceiver, float reach,
                                const GeometryUtility::Frustum& view) {
    const glm::vec3 dir = glm::normalize(sunDirection);
    // How far along the rays a shadow can still land on a receiver: from the caster's top down to
    // the lowest receiver. A sun near the horizon casts as far as the map reaches.
    float length = reach;
    if (dir.y < -1e-3f) length = std::min(reach, std::max(0.0f, caster.max().y - lowestReceiver) / -dir.y);
    Bounds swept = caster;
    swept.Encapsulate(Bounds(caster.center + dir * length, caster.size()));
    return GeometryUtility::TestPlanesAABB(view, swept);
}

}  // namespace engine

/*
 * Keeps a square 16-bit depth texture with the framebuffer that renders into it, copies rectangles
 * of depth to and from CPU tiles, and tests whether a caster's shadow can reach the view. Ensure
 * has to succeed before Read or Write, which work on the objects it creates. The static
 * CastsIntoView is pure math and needs no GL context.
 */
#include "engine/render/GlShadowMap.h"

#include <algorithm>

namespace engine {

GlShadowMap::~GlShadowMap() {
    if (fbo_) glDeleteFramebuffers(1, &fbo_);
    if (texture_) glDeleteTextures(1, &texture_);
}

bool GlShadowMap::Ensure(int size) {
    // A failed build leaves size_ at 0, so the next call with a positive size builds again.
    if (fbo_ && size == size_) return true;
    if (fbo_) glDeleteFramebuffers(1, &fbo_);
    if (texture_) glDeleteTextures(1, &texture_);
    glGenTextures(1, &texture_);
    glBindTexture(GL_TEXTURE_2D, texture_);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT16, size, size, 0, GL_DEPTH_COMPONENT, GL_UNSIGNED_SHORT, nullptr);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    // Beside the map nothing casts: the border is the far plane.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_BORDER);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_BORDER);
    const GLfloat border[4] = {1.0f, 1.0f, 1.0f, 1.0f};
    glTexParameterfv(GL_TEXTURE_2D, GL_TEXTURE_BORDER_COLOR, border);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
    // A lookup gives 1 where the reference depth is at most the stored one, so the border's 1.0
    // reads as lit.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
    glGenFramebuffers(1, &fbo_);
    glBindFramebuffer(GL_FRAMEBUFFER, fbo_);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, texture_, 0);
    // With no colour attachment, the draw and read buffers must be off for GL 3.3 to call the
    // framebuffer complete.
    glDrawBuffer(GL_NONE);
    glReadBuffer(GL_NONE);
    const bool complete = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    size_ = complete ? size : 0;
    return complete;
}

void GlShadowMap::Read(DepthTile& tile) const {
    if (tile.empty()) return;
    glBindFramebuffer(GL_READ_FRAMEBUFFER, fbo_);
    // Rows of 16-bit depths lie tightly packed; the default alignment of 4 would pad rows of odd
    // width.
    glPixelStorei(GL_PACK_ALIGNMENT, 2);
    glReadPixels(tile.min().x, tile.min().y, tile.size().x, tile.size().y, GL_DEPTH_COMPONENT, GL_UNSIGNED_SHORT,
                 tile.data());
    glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
}

void GlShadowMap::Write(const DepthTile& tile) {
    if (tile.empty()) return;
    glBindTexture(GL_TEXTURE_2D, texture_);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 2);
    glTexSubImage2D(GL_TEXTURE_2D, 0, tile.min().x, tile.min().y, tile.size().x, tile.size().y, GL_DEPTH_COMPONENT,
                    GL_UNSIGNED_SHORT, tile.data());
}

bool GlShadowMap::CastsIntoView(const Bounds& caster, const glm::vec3& sunDirection, float lowestReceiver, float reach,
                                const GeometryUtility::Frustum& view) {
    const glm::vec3 dir = glm::normalize(sunDirection);
    // How far along the rays a shadow can still land on a receiver: from the caster's top down to
    // the lowest receiver. A sun near the horizon casts as far as the map reaches.
    float length = reach;
    // A top 10 m above the lowest receiver with dir.y = -0.5 gives 10 / 0.5 = 20 m, capped at
    // reach.
    if (dir.y < -1e-3f) length = std::min(reach, std::max(0.0f, caster.max().y - lowestReceiver) / -dir.y);
    Bounds swept = caster;
    // The box around both ends contains the whole sweep, so it can only err towards true.
    swept.Encapsulate(Bounds(caster.center + dir * length, caster.size()));
    return GeometryUtility::TestPlanesAABB(view, swept);
}

}  // namespace engine

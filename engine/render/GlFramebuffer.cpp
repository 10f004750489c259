/*
 * Allocates the colour and optional depth storage of one framebuffer object and rebuilds it only
 * when the wanted shape changes. Ensure drops what it held, allocates anew and records the shape
 * only once GL reports the object complete. SupportedSamples touches no object; its result suits
 * Ensure's sample count, where 0 selects the texture path.
 */
#include "engine/render/GlFramebuffer.h"

#include <algorithm>
#include <array>

namespace engine {

GlFramebuffer::~GlFramebuffer() { Free(); }

void GlFramebuffer::Free() {
    // With the names at zero no GL call is made, so destroying an object that was never filled
    // needs no current context.
    if (fbo_) glDeleteFramebuffers(1, &fbo_);
    if (colorTexture_) glDeleteTextures(1, &colorTexture_);
    if (colorBuffer_) glDeleteRenderbuffers(1, &colorBuffer_);
    if (depthBuffer_) glDeleteRenderbuffers(1, &depthBuffer_);
    fbo_ = colorTexture_ = colorBuffer_ = depthBuffer_ = 0;
    size_ = {0, 0};
    samples_ = -1;
}

bool GlFramebuffer::Ensure(glm::ivec2 size, int samples, bool withDepth) {
    // An unchanged shape returns here with the contents and GL's bindings untouched. Past this
    // point the old picture is lost and framebuffer 0 ends up bound, so callers bind their target
    // after Ensure.
    if (fbo_ && size == size_ && samples == samples_ && withDepth == depth_) return true;
    Free();
    glGenFramebuffers(1, &fbo_);
    glBindFramebuffer(GL_FRAMEBUFFER, fbo_);
    if (samples > 0) {
        glGenRenderbuffers(1, &colorBuffer_);
        glBindRenderbuffer(GL_RENDERBUFFER, colorBuffer_);
        glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples, GL_RGBA8, size.x, size.y);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, colorBuffer_);
    } else {
        glGenTextures(1, &colorTexture_);
        glBindTexture(GL_TEXTURE_2D, colorTexture_);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, size.x, size.y, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
        // GL's default minifying filter expects mipmaps; with only level 0 allocated, the texture
        // would be incomplete when sampled.
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
        glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, colorTexture_, 0);
    }
    if (withDepth) {
        glGenRenderbuffers(1, &depthBuffer_);
        glBindRenderbuffer(GL_RENDERBUFFER, depthBuffer_);
        if (samples > 0) {
            glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples, GL_DEPTH_COMPONENT24, size.x, size.y);
        } else {
            glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, size.x, size.y);
        }
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, depthBuffer_);
    }
    const bool complete = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    if (!complete) {
        Free();
        return false;
    }
    size_ = size;
    samples_ = samples;
    depth_ = withDepth;
    return true;
}

int GlFramebuffer::SupportedSamples(int requested) {
    if (requested <= 0) return 0;
    if (epoxy_gl_version() < 42 && !epoxy_has_gl_extension("GL_ARB_internalformat_query")) return requested;
    GLint count = 0;
    glGetInternalformativ(GL_RENDERBUFFER, GL_RGBA8, GL_NUM_SAMPLE_COUNTS, 1, &count);
    if (count <= 0) return requested;
    std::array<GLint, 16> counts{};
    count = std::min<GLint>(count, static_cast<GLint>(counts.size()));
    glGetInternalformativ(GL_RENDERBUFFER, GL_RGBA8, GL_SAMPLES, count, counts.data());
    // With counts 8 and 4, a request for 6 gives 4, and a request for 2 leaves 0, meaning no
    // multisampling.
    int best = 0;
    for (GLint i = 0; i < count; ++i)
        if (counts[static_cast<std::size_t>(i)] <= requested) best = std::max(best, static_cast<int>(counts[static_cast<std::size_t>(i)]));
    return best;
}

}  // namespace engine

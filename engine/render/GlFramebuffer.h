#pragma once

#include <epoxy/gl.h>
#include <glm/vec2.hpp>

namespace engine {

/// A colour + depth framebuffer object. Single-sampled ones keep their colour in a texture (so the
/// interface can show it and pictures can be read back); multisampled ones in renderbuffers, to
/// be resolved into a single-sampled one.
class GlFramebuffer {
public:
    GlFramebuffer() = default;
    ~GlFramebuffer();
    GlFramebuffer(const GlFramebuffer&) = delete;
    GlFramebuffer& operator=(const GlFramebuffer&) = delete;

    /// (Re)makes the buffers when the size or sample count differ. False if GL refuses the
    /// combination (the object is then empty).
    bool Ensure(glm::ivec2 size, int samples, bool withDepth = true);
    /// Gives the buffers back; the object is then empty.
    void Free();

    /// The most samples this GL offers for a colour buffer without going over `requested` (0 when
    /// even its fewest are more). A driver that only has 4× would otherwise give a level that asks
    /// for 2× the cost of 4×, which on software GL is a third of the frame. Where GL cannot say
    /// which counts it has, `requested` as it is.
    static int SupportedSamples(int requested);

    GLuint fbo() const { return fbo_; }
    GLuint colorTexture() const { return colorTexture_; }
    glm::ivec2 size() const { return size_; }
    int samples() const { return samples_; }
    bool valid() const { return fbo_ != 0; }

private:
    GLuint fbo_ = 0;
    GLuint colorTexture_ = 0;
    GLuint colorBuffer_ = 0;
    GLuint depthBuffer_ = 0;
    glm::ivec2 size_{0};
    int samples_ = -1;
    bool depth_ = false;
};

}  // namespace engine

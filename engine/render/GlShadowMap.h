#pragma once

#include <epoxy/gl.h>
#include <glm/glm.hpp>

namespace engine {

/// The sun's depth map, sampled with hardware comparison (a sampler2DShadow), and the math that
/// fits it to a camera.
class GlShadowMap {
public:
    GlShadowMap() = default;
    ~GlShadowMap();
    GlShadowMap(const GlShadowMap&) = delete;
    GlShadowMap& operator=(const GlShadowMap&) = delete;

    bool Ensure(int size);
    GLuint fbo() const { return fbo_; }
    GLuint texture() const { return texture_; }
    int size() const { return size_; }

    /// World to light clip space for a map covering the camera's view from `nearDistance` to
    /// `farDistance`: a square around the bounding sphere of that slice (so turning the camera
    /// does not resize it) moved in whole texels (so moving it does not make edges crawl), reaching
    /// `casterReach` m further towards the sun for casters outside the view.
    static glm::mat4 FitToView(const glm::mat4& cameraInverseViewProj, const glm::vec3& sunDirection, float casterReach,
                               int mapSize);

private:
    GLuint fbo_ = 0;
    GLuint texture_ = 0;
    int size_ = 0;
};

}  // namespace engine

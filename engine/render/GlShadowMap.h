#pragma once

#include "engine/core/Bounds.h"
#include "engine/render/DepthTile.h"
#include "engine/render/GeometryUtility.h"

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

    /// The map's depth in `tile`'s rectangle (which must lie on the map), into it.
    void Read(DepthTile& tile) const;
    /// `tile` into the map at its rectangle.
    void Write(const DepthTile& tile);

    /// Whether a caster can darken anything in `view` (the part of the camera's frustum that
    /// receives shadows): its bounds swept along the sun's rays down to `lowestReceiver` (m, the
    /// lowest point of any receiver in view), and no further than `reach` m, touch the frustum.
    /// Conservative: a false answer means the caster's shadow falls only where nobody sees it.
    static bool CastsIntoView(const Bounds& caster, const glm::vec3& sunDirection, float lowestReceiver, float reach,
                              const GeometryUtility::Frustum& view);

private:
    GLuint fbo_ = 0;
    GLuint texture_ = 0;
    int size_ = 0;
};

}  // namespace engine

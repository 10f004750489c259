#pragma once

#include "engine/core/Rect.h"
#include "engine/render/DepthTile.h"
#include "engine/render/GlShader.h"
#include "engine/render/GlShadowMap.h"
#include "engine/render/RenderBackend.h"
#include "engine/render/ShadowFit.h"

#include <epoxy/gl.h>
#include <glm/glm.hpp>

#include <memory>
#include <string>
#include <vector>

namespace engine {

class Camera;
class GlMeshCache;
class Material;
class SceneDrawList;
struct SceneLighting;

/// Draws what one camera sees into a framebuffer: the sun's shadow map for this view, then the
/// clear, the sky, opaque objects and transparent ones back to front.
class GlSceneRenderer {
public:
    /// Null with `error` when a program does not build.
    static std::unique_ptr<GlSceneRenderer> Create(GlMeshCache& meshes, std::string& error);
    ~GlSceneRenderer();

    /// `viewport` in the framebuffer's pixels. `startFromBlack` clears the whole framebuffer to
    /// black first (for the frame's first camera, which may clear only depth, or nothing). That
    /// clear comes after the shadow map is brought up to date: a software GL finishes pending
    /// drawing before the CPU may write into a texture, and a clear counts.
    void Draw(const Camera& camera, const SceneDrawList& scene, GLuint framebuffer, const Rect& viewport,
              RenderBackend::Stats& stats, bool startFromBlack = false);

    static constexpr float kCasterReach = 60.0f;  ///< m towards the sun beyond the view that still cast
    /// The slope-scaled offset of casters in the shadow map (glPolygonOffset): it keeps lit faces
    /// from shadowing themselves.
    static constexpr float kCasterOffsetFactor = 2.0f;
    static constexpr float kCasterOffsetUnits = 4.0f;

private:
    GlSceneRenderer(GlMeshCache& meshes) : meshes_(meshes) {}

    /// Renders the shadow map; returns false when there is no shadow this view.
    bool DrawShadows(const Camera& camera, const glm::mat4& view, const SceneDrawList& scene, glm::mat4& shadowMatrix,
                     RenderBackend::Stats& stats);
    /// Puts the moving casters into the map where they fall now, on the CPU, and the settled
    /// depth back where they fell last.
    void PatchMovingCasters(const SceneDrawList& scene, const glm::mat4& lightViewProj, RenderBackend::Stats& stats);
    /// Draws `casters` into the bound shadow map with the depth program in use.
    void DrawCasters(const SceneDrawList& scene, const std::vector<uint32_t>& casters, RenderBackend::Stats& stats);
    void DrawSky(const Camera& camera, const glm::mat4& viewProj, const SceneLighting& env);
    void SetFrameUniforms(const Camera& camera, const glm::mat4& viewProj, const SceneLighting& env, bool shadowOn,
                          const glm::mat4& shadowMatrix);
    void SortNearToFar(const SceneDrawList& scene, std::vector<uint32_t>& items) const;
    void DrawItems(const SceneDrawList& scene, const std::vector<uint32_t>& items, bool transparentPass,
                   RenderBackend::Stats& stats);

    GlMeshCache& meshes_;
    // The uniforms set for every draw, looked up once: by name they cost a search per draw.
    struct PerDrawUniforms {
        GLint model = -1, normalMatrix = -1, receiveShadows = -1, color = -1, emission = -1, gloss = -1;
    };
    struct LitProgram {
        std::unique_ptr<GlShader> shader;
        PerDrawUniforms perDraw;
    };
    /// The lit program for this frame: without shadows (0 taps) or with 1 or 4 shadow look-ups a
    /// pixel, built the first time it is asked for; the plain one (with the error logged) if it does
    /// not build.
    const LitProgram& Lit(int shadowTaps);
    bool BuildLit(int kind, std::string& error);
    LitProgram lit_[3];  ///< by kind: no shadows, 1 look-up, 4 look-ups
    bool litFailed_[3] = {};
    const LitProgram* litInUse_ = nullptr;
    std::unique_ptr<GlShader> depth_;
    GLint casterModel_ = -1;  ///< the depth program's uModel
    std::unique_ptr<GlShader> sky_;
    ShadowFit fit_;
    /// The settled casters drawn by GL for the current fit, with the moving ones patched in.
    GlShadowMap shadow_;
    bool settledDrawn_ = false;
    uint64_t settledKey_ = 0;  ///< of the settled casters in shadow_
    /// The settled depth around the moving casters, read back once and kept: what the map holds
    /// where they no longer are. It covers every texel they are patched into.
    DepthTile settledWindow_;
    DepthTile patch_;                        ///< the texels written this frame
    glm::ivec2 patchedMin_{0}, patchedMax_{0};  ///< where the map holds moving casters now
    uint64_t movingKey_ = 0;  ///< of the moving casters in shadow_
    GLuint emptyVao_ = 0;  // the sky's vertices come from gl_VertexID
    std::shared_ptr<Material> fallback_;
    std::vector<uint32_t> visible_;
    std::vector<uint32_t> casters_;
    std::vector<uint32_t> settledCasters_;
    std::vector<uint32_t> movingCasters_;
    std::vector<uint32_t> transparent_;
    std::vector<uint32_t> transparentOrder_;  // kept between frames: sorting needs a copy
    mutable std::vector<float> sortKeys_;     // by item index, m from the camera
    glm::vec3 cameraPosition_{0.0f};
};

}  // namespace engine

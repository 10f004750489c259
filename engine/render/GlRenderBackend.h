#pragma once

#include "engine/render/GlFramebuffer.h"
#include "engine/render/GlMeshCache.h"
#include "engine/render/GlRenderTextureCache.h"
#include "engine/render/GlSceneRenderer.h"
#include "engine/render/GlUiPainter.h"
#include "engine/render/GraphicsContext.h"
#include "engine/render/RenderBackend.h"

#include <memory>
#include <string>

namespace engine {

/// The GL 3.3 core backend. The screen picture lives in an offscreen "screen" framebuffer at the
/// Display size: screen cameras draw into a scene buffer (multisampled and scaled as the quality
/// level says), which is resolved into the screen buffer, the interface is painted over it, and a
/// window gets a copy in its back buffer. Keeping the finished frame offscreen means a screenshot
/// reads the same pixels with or without a window, at any time between frames.
class GlRenderBackend final : public RenderBackend {
public:
    /// Takes the context (current from now on); null with `error` when GL is too old or a
    /// program does not build.
    static std::unique_ptr<GlRenderBackend> Create(std::unique_ptr<GraphicsContext> context, std::string& error);
    ~GlRenderBackend() override;

    void BeginFrame(int screenWidth, int screenHeight) override;
    void DrawCamera(const Camera& camera, const SceneDrawList& scene) override;
    void FinishScene() override;
    UiPainter& painter() override { return *painter_; }
    void EndFrame() override;
    bool ReadScreen(Bitmap& out, std::string& error) override;
    bool ReadTexture(const RenderTexture& texture, Bitmap& out, std::string& error) override;
    Stats lastFrameStats() const override { return last_; }

    const GlMeshCache& meshes() const { return meshes_; }

private:
    explicit GlRenderBackend(std::unique_ptr<GraphicsContext> context);
    static bool ReadFramebuffer(GLuint fbo, glm::ivec2 size, Bitmap& out);
    /// The 3D scene's size in pixels at the current quality's render scale.
    glm::ivec2 SceneSize() const;

    std::unique_ptr<GraphicsContext> context_;
    GlMeshCache meshes_;
    GlRenderTextureCache renderTextures_;
    std::unique_ptr<GlSceneRenderer> scene_;
    std::unique_ptr<GlUiPainter> painter_;
    GlFramebuffer screen_;    // the finished frame
    GlFramebuffer sceneBuffer_;  // what screen cameras draw into, unless they draw into the screen
    bool direct_ = false;        // this frame's scene goes straight into screen_ (same size, no MSAA)
    GLsync inFlight_ = nullptr;  // in a window, the end of the frame before this one
    static constexpr uint64_t kFrameWaitLimitNs = 1'000'000'000;  // a hung GL does not hang the game
    GlFramebuffer resolve_;   // multisampled and scaled at once need a step between
    glm::ivec2 screenSize_{1};
    int requestedSamples_ = -1;  // the quality's count, and what this GL gives for it
    int samples_ = 0;
    bool sceneStarted_ = false;
    bool frameReady_ = false;
    Stats current_;
    Stats last_;
};

}  // namespace engine

#include "engine/render/GlRenderBackend.h"

#include "engine/core/Log.h"
#include "engine/render/Camera.h"
#include "engine/render/GpuResources.h"
#include "engine/render/QualitySettings.h"
#include "engine/render/RenderTexture.h"

#include <algorithm>
#include <cmath>

namespace engine {

GlRenderBackend::GlRenderBackend(std::unique_ptr<GraphicsContext> context) : context_(std::move(context)) {
    GpuResources::BackendStarted();
}

GlRenderBackend::~GlRenderBackend() {
    // GL objects go while the context is still there: members are destroyed after this body,
    // so make it current for them.
    if (context_) context_->MakeCurrent();
    if (inFlight_) glDeleteSync(inFlight_);
    GpuResources::BackendStopped();
}

std::unique_ptr<GlRenderBackend> GlRenderBackend::Create(std::unique_ptr<GraphicsContext> context, std::string& error) {
    if (!context || !context->MakeCurrent()) {
        error = "no current GL context";
        return nullptr;
    }
    if (epoxy_gl_version() < 33) {
        error = "OpenGL 3.3 is needed; this context offers " + std::to_string(epoxy_gl_version() / 10) + "." +
                std::to_string(epoxy_gl_version() % 10);
        return nullptr;
    }
    std::unique_ptr<GlRenderBackend> b(new GlRenderBackend(std::move(context)));
    b->scene_ = GlSceneRenderer::Create(b->meshes_, error);
    if (!b->scene_) return nullptr;
    b->painter_ = GlUiPainter::Create(b->renderTextures_, error);
    if (!b->painter_) return nullptr;
    return b;
}

void GlRenderBackend::BeginFrame(int screenWidth, int screenHeight) {
    context_->MakeCurrent();
    for (uint64_t id : GpuResources::TakeReleased()) {
        meshes_.Release(id);
        renderTextures_.Release(id);
    }
    screenSize_ = {std::max(1, screenWidth), std::max(1, screenHeight)};
    const QualitySettings::Level& quality = QualitySettings::current();
    if (quality.msaaSamples != requestedSamples_) {
        requestedSamples_ = quality.msaaSamples;
        samples_ = GlFramebuffer::SupportedSamples(requestedSamples_);
    }
    // A scene of the screen's own size without multisampling is drawn into the screen itself:
    // copying a scene buffer over would be one more full-screen pass for the same pixels.
    direct_ = samples_ == 0 && SceneSize() == screenSize_;
    if (!screen_.Ensure(screenSize_, 0, direct_)) Log::Error("GlRenderBackend: cannot make the screen framebuffer");
    sceneStarted_ = false;
    frameReady_ = false;
    current_ = Stats{};
}

void GlRenderBackend::DrawCamera(const Camera& camera, const SceneDrawList& scene) {
    if (camera.targetTexture) {
        GlFramebuffer* target = renderTextures_.Get(*camera.targetTexture);
        if (!target) {
            Log::Error("GlRenderBackend: cannot make a framebuffer for render texture \"" + camera.targetTexture->name + "\"");
            return;
        }
        scene_->Draw(camera, scene, target->fbo(), camera.pixelRect(), current_);
        return;
    }
    GlFramebuffer& target = direct_ ? screen_ : sceneBuffer_;
    if (!sceneStarted_) {
        const glm::ivec2 size = SceneSize();
        if (direct_) {
            sceneBuffer_.Free();  // left from a quality that needed it
        } else if (!sceneBuffer_.Ensure(size, samples_) && !sceneBuffer_.Ensure(size, 0)) {
            Log::Error("GlRenderBackend: cannot make the scene framebuffer");
            return;
        }
        if (!target.valid()) return;
    }
    // The first screen camera may clear only depth, or nothing: it starts from black, not from
    // whatever the last frame left.
    const bool first = !sceneStarted_;
    sceneStarted_ = true;
    const glm::vec2 scale = glm::vec2(target.size()) / glm::vec2(screenSize_);
    const Rect r = camera.pixelRect();
    scene_->Draw(camera, scene, target.fbo(), Rect(r.x * scale.x, r.y * scale.y, r.width * scale.x, r.height * scale.y),
                 current_, first);
}

void GlRenderBackend::FinishScene() {
    glDisable(GL_SCISSOR_TEST);
    if (!sceneStarted_) {
        glBindFramebuffer(GL_FRAMEBUFFER, screen_.fbo());
        glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
        glClear(GL_COLOR_BUFFER_BIT);
    } else if (!direct_) {
        GLuint source = sceneBuffer_.fbo();
        glm::ivec2 sourceSize = sceneBuffer_.size();
        if (sceneBuffer_.samples() > 0 && sourceSize != screenSize_) {
            // A multisampled buffer can only be resolved at its own size; scale in a second step.
            resolve_.Ensure(sourceSize, 0, false);
            glBindFramebuffer(GL_READ_FRAMEBUFFER, source);
            glBindFramebuffer(GL_DRAW_FRAMEBUFFER, resolve_.fbo());
            glBlitFramebuffer(0, 0, sourceSize.x, sourceSize.y, 0, 0, sourceSize.x, sourceSize.y, GL_COLOR_BUFFER_BIT, GL_NEAREST);
            source = resolve_.fbo();
        }
        glBindFramebuffer(GL_READ_FRAMEBUFFER, source);
        glBindFramebuffer(GL_DRAW_FRAMEBUFFER, screen_.fbo());
        glBlitFramebuffer(0, 0, sourceSize.x, sourceSize.y, 0, 0, screenSize_.x, screenSize_.y, GL_COLOR_BUFFER_BIT,
                          sourceSize == screenSize_ ? GL_NEAREST : GL_LINEAR);
    }
    glBindFramebuffer(GL_FRAMEBUFFER, screen_.fbo());
}

glm::ivec2 GlRenderBackend::SceneSize() const {
    const float scale = QualitySettings::current().renderScale;
    return glm::max(glm::ivec2(glm::round(glm::vec2(screenSize_) * scale)), glm::ivec2(1));
}

void GlRenderBackend::EndFrame() {
    current_.overlayBatches = painter_->batchesLastFrame();
    if (context_->hasDefaultFramebuffer()) {
        glBindFramebuffer(GL_READ_FRAMEBUFFER, screen_.fbo());
        glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
        glBlitFramebuffer(0, 0, screenSize_.x, screenSize_.y, 0, 0, screenSize_.x, screenSize_.y, GL_COLOR_BUFFER_BIT,
                          GL_NEAREST);
    }
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    // Frames must not queue up behind the one being made: a software GL keeps each queued frame's
    // commands in memory. In a window at most one stays in flight, so the GL works on it while
    // the next is built. Offscreen nothing presents a frame, so nothing would wait for it: it
    // ends here, as a window's swap ends it on a software GL.
    if (!context_->hasDefaultFramebuffer()) {
        glFinish();
    } else {
        const GLsync fence = glFenceSync(GL_SYNC_GPU_COMMANDS_COMPLETE, 0);
        glFlush();
        if (inFlight_) {
            glClientWaitSync(inFlight_, 0, kFrameWaitLimitNs);
            glDeleteSync(inFlight_);
        }
        inFlight_ = fence;
    }
    last_ = current_;
    frameReady_ = true;
}

bool GlRenderBackend::ReadFramebuffer(GLuint fbo, glm::ivec2 size, Bitmap& out) {
    out = Bitmap(size.x, size.y);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, fbo);
    glReadBuffer(GL_COLOR_ATTACHMENT0);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, size.x, size.y, GL_RGBA, GL_UNSIGNED_BYTE, out.bytes().data());
    glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
    out.FlipVertically();
    return glGetError() == GL_NO_ERROR;
}

bool GlRenderBackend::ReadScreen(Bitmap& out, std::string& error) {
    context_->MakeCurrent();
    if (!frameReady_ || !screen_.valid()) {
        error = "no frame has been drawn yet";
        return false;
    }
    if (!ReadFramebuffer(screen_.fbo(), screen_.size(), out)) {
        error = "reading the screen failed";
        return false;
    }
    // The picture is what the player sees: opaque, whatever alpha the blending left.
    for (std::size_t i = 3; i < out.bytes().size(); i += 4) out.bytes()[i] = 255;
    return true;
}

bool GlRenderBackend::ReadTexture(const RenderTexture& texture, Bitmap& out, std::string& error) {
    context_->MakeCurrent();
    const GlFramebuffer* target = renderTextures_.Find(texture.id());
    if (!target) {
        error = "no camera has drawn into render texture \"" + texture.name + "\"";
        return false;
    }
    if (!ReadFramebuffer(target->fbo(), target->size(), out)) {
        error = "reading render texture \"" + texture.name + "\" failed";
        return false;
    }
    return true;
}

}  // namespace engine

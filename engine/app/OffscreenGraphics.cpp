/*
 * Builds a GL backend that draws without showing anything. Surfaceless EGL is tried first, and a
 * hidden window only when that gives no context and DISPLAY is set. Failures of both routes are
 * joined into one error text.
 */
#include "engine/app/OffscreenGraphics.h"

#include "engine/app/SdlWindow.h"
#include "engine/render/EglOffscreenContext.h"
#include "engine/render/GlRenderBackend.h"

#include <cstdlib>

namespace engine {

namespace {

/// A hidden window that exists only to hold its context.
class HiddenWindowContext final : public GraphicsContext {
public:
    // window_ is declared first, so it is already set when the second initialiser asks it for its
    // context.
    explicit HiddenWindowContext(std::unique_ptr<SdlWindow> window)
        : window_(std::move(window)), context_(window_->Context()) {}
    bool MakeCurrent() override { return context_->MakeCurrent(); }
    bool hasDefaultFramebuffer() const override { return false; }

private:
    std::unique_ptr<SdlWindow> window_;
    std::unique_ptr<GraphicsContext> context_;  // declared after the window: destroyed first
};

}  // namespace

std::unique_ptr<RenderBackend> OffscreenGraphics::CreateBackend(std::string& error) {
    std::string eglError;
    // Once EGL gives a context, a failure to build the backend is final; the hidden window is not
    // tried.
    if (auto context = EglOffscreenContext::Create(eglError)) return GlRenderBackend::Create(std::move(context), error);
    const char* display = std::getenv("DISPLAY");
    if (!display || !*display) {
        error = "surfaceless EGL: " + eglError + "; and no X display for a hidden window";
        return nullptr;
    }
    SdlWindow::Options options;
    options.hidden = true;
    options.vsync = false;
    std::string windowError;
    auto window = SdlWindow::Open(options, windowError);
    if (!window) {
        error = "surfaceless EGL: " + eglError + "; hidden window: " + windowError;
        return nullptr;
    }
    return GlRenderBackend::Create(std::make_unique<HiddenWindowContext>(std::move(window)), error);
}

}  // namespace engine

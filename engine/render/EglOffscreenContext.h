#pragma once

#include "engine/render/GraphicsContext.h"

#include <memory>
#include <string>

namespace engine {

/// A GL 3.3 core context with no window and no X server (Mesa's surfaceless EGL platform): for
/// headless screenshots and the render tests. Everything is drawn into framebuffer objects.
class EglOffscreenContext final : public GraphicsContext {
public:
    /// Made and current; null with `error` saying why.
    static std::unique_ptr<EglOffscreenContext> Create(std::string& error);
    ~EglOffscreenContext() override;

    bool MakeCurrent() override;
    bool hasDefaultFramebuffer() const override { return false; }

private:
    EglOffscreenContext(void* display, void* context) : display_(display), context_(context) {}

    void* display_;  // EGLDisplay
    void* context_;  // EGLContext
};

}  // namespace engine

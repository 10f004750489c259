#pragma once

namespace engine {

/// A GL 3.3 core context that somebody made (a window, an offscreen display). The GL backend
/// owns one when it has to outlive the code that made it, and makes it current before any GL call.
class GraphicsContext {
public:
    virtual ~GraphicsContext() = default;
    virtual bool MakeCurrent() = 0;
    /// Whether the context has a window-system framebuffer 0 worth presenting to.
    virtual bool hasDefaultFramebuffer() const = 0;
};

}  // namespace engine

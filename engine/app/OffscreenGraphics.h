#pragma once

#include "engine/render/RenderBackend.h"

#include <memory>
#include <string>

namespace engine {

/// GL without a visible window, for pictures in a headless run: Mesa's surfaceless EGL when it
/// works, else a hidden window when there is an X display.
class OffscreenGraphics {
public:
    /// A GL backend on such a context; null with `error` naming what was tried.
    static std::unique_ptr<RenderBackend> CreateBackend(std::string& error);
};

}  // namespace engine

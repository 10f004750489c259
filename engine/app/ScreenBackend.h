#pragma once

#include "engine/app/Resolution.h"

#include <string>
#include <vector>

namespace engine {

/// What Screen asks of whatever shows the game: a window, or nothing in a headless run.
class ScreenBackend {
public:
    virtual ~ScreenBackend() = default;
    /// Supported modes, smallest first.
    virtual std::vector<Resolution> Resolutions() const = 0;
    virtual Resolution CurrentResolution() const = 0;
    virtual bool fullScreen() const = 0;
    /// Changes the size (and full-screen state) of what is shown; false with `error` when refused.
    virtual bool SetResolution(int width, int height, bool fullscreen, std::string& error) = 0;
};

}  // namespace engine

#pragma once

#include "engine/app/ScreenBackend.h"
#include "engine/render/GraphicsContext.h"

#include <SDL.h>
#include <glm/vec2.hpp>

#include <memory>
#include <string>
#include <vector>

namespace engine {

/// The game's window with its GL 3.3 core context, and the Screen backend of a windowed run.
class SdlWindow final : public ScreenBackend {
public:
    struct Options {
        std::string title = "Parkline";
        int width = 1280;
        int height = 720;
        bool fullscreen = false;  ///< the desktop's full-screen mode
        bool vsync = true;
        bool hidden = false;      ///< for an offscreen context where there is no EGL
    };

    /// Null with `error` when SDL's video system, the window or the context cannot be made.
    static std::unique_ptr<SdlWindow> Open(const Options& options, std::string& error);
    ~SdlWindow() override;
    SdlWindow(const SdlWindow&) = delete;
    SdlWindow& operator=(const SdlWindow&) = delete;

    /// A context handle for the GL backend; it does not own the window, which must outlive it.
    std::unique_ptr<GraphicsContext> Context();
    void Swap();
    /// Whether buffer swaps wait for the display's refresh.
    bool vsync() const { return vsync_; }
    /// The size in pixels GL draws into (differs from the window size on high-density screens).
    glm::ivec2 drawableSize() const;
    float dpi() const;
    uint32_t id() const { return SDL_GetWindowID(window_); }
    SDL_Window* sdl() const { return window_; }

    std::vector<Resolution> Resolutions() const override;
    Resolution CurrentResolution() const override;
    bool fullScreen() const override;
    bool SetResolution(int width, int height, bool fullscreen, std::string& error) override;

private:
    SdlWindow(SDL_Window* window, SDL_GLContext context, bool vsync) : window_(window), context_(context), vsync_(vsync) {}

    SDL_Window* window_;
    SDL_GLContext context_;
    bool vsync_;
};

}  // namespace engine

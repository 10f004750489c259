/*
 * Opens an SDL window with an OpenGL 3.3 core context and answers size, mode and dpi questions
 * about it. Open does the steps that can fail and undoes the earlier ones on failure, so a
 * constructed SdlWindow starts with a live window and context. The destructor releases them in
 * reverse. Context() hands the renderer a light handle to the same pair, so such handles must not
 * be used after the window is gone.
 */
#include "engine/app/SdlWindow.h"

#include "engine/core/Log.h"

#include <algorithm>

namespace engine {

namespace {

/// The window's context as the GL backend sees it; the window owns the real thing.
class WindowContext final : public GraphicsContext {
public:
    WindowContext(SDL_Window* window, SDL_GLContext context, bool visible)
        : window_(window), context_(context), visible_(visible) {}
    bool MakeCurrent() override {
        if (SDL_GL_GetCurrentContext() == context_) return true;
        return SDL_GL_MakeCurrent(window_, context_) == 0;
    }
    bool hasDefaultFramebuffer() const override { return visible_; }

private:
    SDL_Window* window_;
    SDL_GLContext context_;
    bool visible_;
};

}  // namespace

std::unique_ptr<SdlWindow> SdlWindow::Open(const Options& options, std::string& error) {
    // SDL counts these initialisations, so each success needs one SDL_QuitSubSystem: on the
    // failure paths below or in the destructor.
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        error = std::string("SDL video: ") + SDL_GetError();
        return nullptr;
    }
    // SDL reads these attributes when it creates the window and context, so they must be set
    // before both.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    // The renderer draws into its own framebuffers; the window's needs no depth or samples.
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 0);
    SDL_GL_SetAttribute(SDL_GL_MULTISAMPLESAMPLES, 0);

    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    if (options.hidden) flags |= SDL_WINDOW_HIDDEN;
    if (options.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    SDL_Window* window = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                          std::max(1, options.width), std::max(1, options.height), flags);
    if (!window) {
        // The error text is taken before cleanup, since later SDL calls may replace it.
        error = std::string("cannot open a window: ") + SDL_GetError();
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        return nullptr;
    }
    SDL_GLContext context = SDL_GL_CreateContext(window);
    if (!context) {
        error = std::string("cannot make an OpenGL 3.3 core context: ") + SDL_GetError();
        SDL_DestroyWindow(window);
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        return nullptr;
    }
    // Stays false unless SDL accepts the interval, so vsync() reports what was obtained and not
    // what was requested.
    bool vsync = false;
    if (options.vsync) {
        vsync = SDL_GL_SetSwapInterval(1) == 0;
        if (!vsync) Log::Info(std::string("Window: no vertical sync here (") + SDL_GetError() + "); the loop paces frames");
    } else {
        SDL_GL_SetSwapInterval(0);
    }
    return std::unique_ptr<SdlWindow>(new SdlWindow(window, context, vsync));
}

SdlWindow::~SdlWindow() {
    SDL_GL_DeleteContext(context_);
    SDL_DestroyWindow(window_);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

std::unique_ptr<GraphicsContext> SdlWindow::Context() {
    // Visibility is read once here and kept in the handle; showing or hiding the window later does
    // not change what the handle reports.
    const bool visible = (SDL_GetWindowFlags(window_) & SDL_WINDOW_HIDDEN) == 0;
    return std::make_unique<WindowContext>(window_, context_, visible);
}

void SdlWindow::Swap() { SDL_GL_SwapWindow(window_); }

glm::ivec2 SdlWindow::drawableSize() const {
    int w = 0, h = 0;
    SDL_GL_GetDrawableSize(window_, &w, &h);
    return {w, h};
}

float SdlWindow::dpi() const {
    float ddpi = 0.0f;
    const int display = SDL_GetWindowDisplayIndex(window_);
    if (display >= 0 && SDL_GetDisplayDPI(display, &ddpi, nullptr, nullptr) == 0 && ddpi > 0.0f) return ddpi;
    return 96.0f;
}

std::vector<Resolution> SdlWindow::Resolutions() const {
    std::vector<Resolution> list;
    const int display = std::max(0, SDL_GetWindowDisplayIndex(window_));
    // A failed count is negative, so the loop is skipped and the current resolution becomes the
    // only entry.
    const int count = SDL_GetNumDisplayModes(display);
    for (int i = 0; i < count; ++i) {
        SDL_DisplayMode mode;
        if (SDL_GetDisplayMode(display, i, &mode) != 0) continue;
        // Modes that differ only in refresh rate or pixel format merge into one entry with the
        // highest rate: 1920x1080 at 60 and 144 Hz becomes one at 144.
        auto same = std::find_if(list.begin(), list.end(),
                                 [&](const Resolution& r) { return r.width == mode.w && r.height == mode.h; });
        if (same == list.end()) {
            list.push_back({mode.w, mode.h, mode.refresh_rate});
        } else {
            same->refreshRate = std::max(same->refreshRate, mode.refresh_rate);
        }
    }
    std::sort(list.begin(), list.end(), [](const Resolution& a, const Resolution& b) {
        return a.width != b.width ? a.width < b.width : a.height < b.height;
    });
    if (list.empty()) list.push_back(CurrentResolution());
    return list;
}

Resolution SdlWindow::CurrentResolution() const {
    const glm::ivec2 size = drawableSize();
    SDL_DisplayMode mode;
    const int display = std::max(0, SDL_GetWindowDisplayIndex(window_));
    const int refresh = SDL_GetCurrentDisplayMode(display, &mode) == 0 ? mode.refresh_rate : 0;
    return {size.x, size.y, refresh};
}

// The desktop full-screen flag includes this bit, so both kinds of full screen count.
bool SdlWindow::fullScreen() const { return (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN) != 0; }

bool SdlWindow::SetResolution(int width, int height, bool fullscreen, std::string& error) {
    if (fullscreen) {
        // The unknown format and zero refresh rate leave both open to SDL's nearest match. With no
        // match the window keeps its earlier display mode.
        SDL_DisplayMode wanted{SDL_PIXELFORMAT_UNKNOWN, width, height, 0, nullptr};
        SDL_DisplayMode closest;
        const int display = std::max(0, SDL_GetWindowDisplayIndex(window_));
        if (SDL_GetClosestDisplayMode(display, &wanted, &closest)) SDL_SetWindowDisplayMode(window_, &closest);
        SDL_SetWindowSize(window_, width, height);
        if (SDL_SetWindowFullscreen(window_, SDL_WINDOW_FULLSCREEN) != 0) {
            error = SDL_GetError();
            return false;
        }
    } else {
        // Full screen is left first, so a refusal returns before the windowed size is touched.
        if (SDL_SetWindowFullscreen(window_, 0) != 0) {
            error = SDL_GetError();
            return false;
        }
        SDL_SetWindowSize(window_, width, height);
    }
    return true;
}

}  // namespace engine

#include "engine/app/Application.h"

#include "engine/app/OffscreenGraphics.h"
#include "engine/app/Screen.h"
#include "engine/app/SdlWindow.h"
#include "engine/app/WindowInput.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/render/Display.h"
#include "engine/render/GlRenderBackend.h"
#include "engine/render/QualitySettings.h"
#include "engine/render/RenderSystem.h"

#include <algorithm>

namespace engine {

namespace {
constexpr float kFirstFrameTime = 1.0f / 60.0f;  // s; nothing to measure before the first frame
// s; the shortest frame when vertical sync was asked for but is not to be had, so the game does
// not spin a core drawing frames nobody sees.
constexpr double kPacedFrameTime = 1.0 / 60.0;
}  // namespace

int Application::Run(const ApplicationSettings& settings, const Session& session) {
    Application app(settings);
    std::string error;
    if (!app.Open(error)) {
        Log::Error("Application: " + error);
        return kCannotOpen;
    }
    // An empty session counts as success, status 0.
    const int status = session ? session(app) : 0;
    app.Close();
    return status;
}

Application::Application(ApplicationSettings settings) : settings_(std::move(settings)) {}

// Covers a session that leaves by an exception; after an explicit Close this does nothing.
Application::~Application() { Close(); }

void Application::OpenHeadless() {
    Display::SetSize(settings_.width, settings_.height);
    auto system = std::make_unique<RenderSystem>();
    if (settings_.headlessScreenshots) system->SetBackendFactory(&OffscreenGraphics::CreateBackend);
    // Runtime owns the system; render_ is only a pointer to it, which renderSystem() checks before
    // handing it out.
    render_ = &Runtime::AddSystem(std::move(system));
    open_ = true;
}

bool Application::Open(std::string& error) {
    if (open_) return true;
    // Set ahead of the choice of mode, so it holds for headless runs too.
    if (settings_.qualityLevel) QualitySettings::SetQualityLevel(*settings_.qualityLevel);
    if (settings_.headless) {
        OpenHeadless();
        return true;
    }

    SdlWindow::Options options;
    options.title = settings_.title;
    options.width = settings_.width;
    options.height = settings_.height;
    options.fullscreen = settings_.fullscreen;
    options.vsync = settings_.vsync;
    window_ = SdlWindow::Open(options, error);
    std::unique_ptr<GlRenderBackend> backend;
    if (window_) {
        backend = GlRenderBackend::Create(window_->Context(), error);
        // A window without a usable GL backend is dropped, so both failures take the same way
        // below, with the reason in `error`.
        if (!backend) window_.reset();
    }
    if (!window_) {
        if (!settings_.headlessWithoutDisplay) return false;
        Log::Warning("Application: no window (" + error + "); running headless");
        error.clear();
        OpenHeadless();
        return true;
    }
    render_ = &Runtime::AddSystem(std::make_unique<RenderSystem>(std::move(backend), RenderSystem::Drawing::EveryFrame));
    Screen::SetBackend(window_.get());
    SyncDisplay();
    input_ = std::make_unique<WindowInput>(window_->sdl());
    input_->Attach();
    AddEventSink(*input_);
    lastCounter_ = SDL_GetPerformanceCounter();
    open_ = true;
    return true;
}

PngFile::WriteResult Application::TakeScreenshot(const std::filesystem::path& path) {
    if (RenderSystem* render = renderSystem()) return render->CaptureScreenshot(path);
    PngFile::WriteResult failed{false, "cannot take screenshot " + path.string() +
                                           ": there is no render system (the application is not open, or the "
                                           "runtime was reset)"};
    Log::Error(failed.message);
    return failed;
}

RenderSystem* Application::renderSystem() const {
    // Runtime::Reset may have taken the system away since Open.
    RenderSystem* live = Runtime::GetSystem<RenderSystem>();
    // Compared by address: a render system that someone else installed after a reset is not this
    // application's, so Close will not remove it.
    return live == render_ ? render_ : nullptr;
}

void Application::AddEventSink(EventSink& sink) {
    // Adding a sink twice has no effect; otherwise it would hear each event twice.
    if (std::find(sinks_.begin(), sinks_.end(), &sink) == sinks_.end()) sinks_.push_back(&sink);
}

void Application::RemoveEventSink(EventSink& sink) { sinks_.erase(std::remove(sinks_.begin(), sinks_.end(), &sink), sinks_.end()); }

void Application::SyncDisplay() {
    const glm::ivec2 size = window_->drawableSize();
    Display::SetSize(size.x, size.y);
    Display::SetDpi(window_->dpi());
}

void Application::SetPaused(bool paused) {
    // Minimising can bring both a minimise and a focus-lost event; only the first one sends a
    // pause, and likewise for the resume.
    if (paused == paused_) return;
    paused_ = paused;
    Runtime::SendApplicationPause(paused);
}

void Application::Handle(const SDL_Event& event) {
    switch (event.type) {
        case SDL_QUIT: Runtime::RequestQuit(); break;
        case SDL_APP_WILLENTERBACKGROUND: SetPaused(true); break;
        case SDL_APP_DIDENTERFOREGROUND: SetPaused(false); break;
        case SDL_WINDOWEVENT:
            // Leaves only the switch: the sinks below still get events that belong to other
            // windows.
            if (event.window.windowID != window_->id()) break;
            switch (event.window.event) {
                case SDL_WINDOWEVENT_CLOSE: Runtime::RequestQuit(); break;
                case SDL_WINDOWEVENT_FOCUS_LOST:
                case SDL_WINDOWEVENT_MINIMIZED: SetPaused(true); break;
                case SDL_WINDOWEVENT_FOCUS_GAINED:
                case SDL_WINDOWEVENT_RESTORED: SetPaused(false); break;
                case SDL_WINDOWEVENT_SIZE_CHANGED: SyncDisplay(); break;
                default: break;
            }
            break;
        default: break;
    }
    for (EventSink* sink : sinks_) sink->HandleEvent(event);
}

void Application::PollEvents() {
    SDL_Event event;
    while (SDL_PollEvent(&event)) Handle(event);
    // A size set through Screen lands before its event does; the frame should already use it.
    const glm::ivec2 size = window_->drawableSize();
    if (size.x != Display::width() || size.y != Display::height()) SyncDisplay();
}

float Application::NextFrameTime() {
    if (!window_) return settings_.headlessFrameTime;
    const uint64_t now = SDL_GetPerformanceCounter();
    // The difference is divided in double and narrowed last: 500,000 ticks at 10,000,000 per
    // second give 0.05 s. Frame 0 has no earlier frame to measure from and takes a fixed value.
    const float dt = frames_ == 0 ? kFirstFrameTime
                                  : static_cast<float>(static_cast<double>(now - lastCounter_) /
                                                       static_cast<double>(SDL_GetPerformanceFrequency()));
    // Marks the start of this frame, for the next measurement and for Pace.
    lastCounter_ = now;
    return dt;
}

void Application::Pace() {
    const double frequency = static_cast<double>(SDL_GetPerformanceFrequency());
    // Time since NextFrameTime ran, so the frame's work and the swap are both counted.
    const double spent = static_cast<double>(SDL_GetPerformanceCounter() - lastCounter_) / frequency;
    // After 6 ms of work about 10.67 ms remain, cut to a delay of 10 whole milliseconds. A frame
    // that already took longer does not wait.
    if (spent < kPacedFrameTime) SDL_Delay(static_cast<Uint32>((kPacedFrameTime - spent) * 1000.0));
}

bool Application::Step() {
    if (!open_ || Runtime::quitRequested()) return false;
    // Tested before the frame as well as after it, so a limit of 0 runs none and a further call
    // past the limit does nothing.
    if (settings_.maxFrames && frames_ >= *settings_.maxFrames) return false;
    if (window_) {
        input_->Attach();  // the game may have installed (or renewed) its input since the last frame
        PollEvents();
    }
    if (Runtime::quitRequested()) return false;  // closed before this frame began
    Runtime::RunFrame(NextFrameTime());
    ++frames_;
    if (window_) {
        window_->Swap();
        // Needed only when vertical sync was asked for and the window did not get it; with vsync
        // switched off in the settings, frames run unpaced.
        if (settings_.vsync && !window_->vsync()) Pace();
    }
    // frames_ already includes this frame: with a limit of 3, the third call runs its frame and
    // returns false.
    return !Runtime::quitRequested() && !(settings_.maxFrames && frames_ >= *settings_.maxFrames);
}

int Application::Run(const std::function<bool()>& beforeFrame) {
    const int start = frames_;
    while (open_) {
        if (beforeFrame && !beforeFrame()) break;
        // If the hook closed the application, Step sees that and returns false without running a
        // frame.
        if (!Step()) break;
    }
    // Close has already sent the notification if it ran inside the loop. The application stays
    // open here, so the session can still take screenshots after the last frame.
    if (open_ && !quitSent_) {
        quitSent_ = true;
        Runtime::SendApplicationQuit();
    }
    // Counts this call's frames only, not those of earlier Step or Run calls.
    return frames_ - start;
}

void Application::Close() {
    if (!open_) return;
    // Sent first, while the window and render system still exist for the handlers.
    if (!quitSent_) {
        quitSent_ = true;
        Runtime::SendApplicationQuit();
    }
    // The GL objects go while the window's context still exists.
    if (RenderSystem* live = renderSystem()) Runtime::RemoveSystem(*live);
    render_ = nullptr;
    // Clears the backend only if it is still this window, leaving one set by someone else in
    // place.
    if (Screen::backend() == window_.get()) Screen::SetBackend(nullptr);
    // The sink list holds plain pointers, so the input leaves it before being destroyed. The
    // window goes last, because the input was made from its SDL handle.
    if (input_) RemoveEventSink(*input_);
    input_.reset();
    window_.reset();
    open_ = false;
}

}  // namespace engine

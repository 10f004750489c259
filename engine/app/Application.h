#pragma once

#include "engine/app/ApplicationSettings.h"
#include "engine/app/EventSink.h"
#include "engine/render/PngFile.h"

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace engine {

class RenderSystem;
class SdlWindow;
class WindowInput;

/// Runs the frame loop, windowed or headless.
///
/// Windowed: an SDL window with a GL 3.3 core context; each frame polls window-system events
/// (every one goes to the event sinks — first of all to the game's input, an SdlInputSource in the
/// runtime's InputSystem; quit, focus and size are also handled here), runs a Runtime frame with
/// the wall-clock time since the last one, and presents. Losing focus or being minimised sends
/// OnApplicationPause(true), coming back OnApplicationPause(false). Without a display (or without
/// GL 3.3) it runs headless instead, unless the settings forbid that.
///
/// Headless: no window and no SDL; each frame advances simulated time by a fixed step, so a run
/// repeats exactly. Rendering is the null renderer (canvases are still laid out every frame), with
/// offscreen GL brought up on demand for screenshots.
///
/// Either way the loop ends when Runtime::RequestQuit was called (the window's close button calls
/// it), after maxFrames, or when the frame hook says so; OnApplicationQuit is sent once at the end.
class Application {
public:
    /// What the game does with an open application: drive frames (Step, Run), take screenshots.
    /// Returns the exit status of the run.
    using Session = std::function<int(Application& app)>;
    /// Returned by the one-call Run when no screen at all could be opened.
    static constexpr int kCannotOpen = 3;

    /// The game's one call: opens the application (a window when there is a display, else
    /// headless), hands it to `session`, closes it — OnApplicationQuit sent, window and render
    /// system gone — and returns the session's status. The game's systems (input first) may be
    /// added before or inside the session; the window's input joins the InputSystem before the
    /// first frame either way.
    static int Run(const ApplicationSettings& settings, const Session& session);

    explicit Application(ApplicationSettings settings);
    ~Application();
    Application(const Application&) = delete;
    Application& operator=(const Application&) = delete;

    /// Opens the window (or the headless screen) and installs the render system. False with
    /// `error` when there is no window to be had and headless is not allowed instead.
    bool Open(std::string& error);
    /// One frame; false once the loop should end (quit asked for, or maxFrames reached).
    bool Step();
    /// Frames until the end; `beforeFrame` (may be empty) runs before each and stops the loop by
    /// returning false. Sends OnApplicationQuit. Returns the number of frames run.
    int Run(const std::function<bool()>& beforeFrame = {});
    /// Sends OnApplicationQuit if not yet sent, removes the render system, closes the window.
    void Close();

    void AddEventSink(EventSink& sink);
    void RemoveEventSink(EventSink& sink);

    /// The picture of the current frame — every camera and canvas — to a PNG file. Headless, the
    /// first one brings up an offscreen GL context. Fails with a message (also logged) when there
    /// is no graphics to be had; nothing is written then.
    PngFile::WriteResult TakeScreenshot(const std::filesystem::path& path);

    const ApplicationSettings& settings() const { return settings_; }
    bool isOpen() const { return open_; }
    /// True for a headless run, asked for or fallen back to.
    bool headless() const { return open_ && !window_; }
    bool paused() const { return paused_; }
    int framesRun() const { return frames_; }
    RenderSystem* renderSystem() const;

private:
    void OpenHeadless();
    void PollEvents();
    void Handle(const SDL_Event& event);
    void SetPaused(bool paused);
    void SyncDisplay();
    float NextFrameTime();
    /// Waits out the rest of a frame when the display does not.
    void Pace();

    ApplicationSettings settings_;
    std::unique_ptr<SdlWindow> window_;
    std::unique_ptr<WindowInput> input_;
    RenderSystem* render_ = nullptr;
    std::vector<EventSink*> sinks_;
    uint64_t lastCounter_ = 0;
    int frames_ = 0;
    bool open_ = false;
    bool paused_ = false;
    bool quitSent_ = false;
};

}  // namespace engine

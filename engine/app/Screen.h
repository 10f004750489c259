#pragma once

#include "engine/app/Resolution.h"
#include "engine/app/ScreenBackend.h"
#include "engine/core/Rect.h"

#include <optional>
#include <vector>

namespace engine {

/// The screen as game code asks about it. Sizes are pixels of what the game draws into (the
/// Display); `safeArea` is the part not covered by cut-outs and rounded corners, in screen pixels
/// from the bottom-left.
///
/// The application installs its window as the backend; without one (a headless run) the screen
/// is a virtual one whose resolution changes resize the offscreen picture.
class Screen {
public:
    static int width();
    static int height();
    static float dpi();
    static Rect safeArea();
    static bool fullScreen();
    static Resolution currentResolution();
    /// Smallest first; never empty.
    static std::vector<Resolution> resolutions();
    /// Sizes outside 1..16384 are refused with a logged error; so is anything the window system
    /// refuses (the previous resolution stays).
    static bool SetResolution(int width, int height, bool fullscreen);

    /// A safe area to report instead of the full screen (a phone's notch, for trying layouts on a
    /// desktop); nothing (or an area without size) to report the full screen again. Clamped to the
    /// screen. The interface's UiScreen::SafeArea reports the same.
    static void SetSafeAreaOverride(std::optional<Rect> area);

    /// The application's window, or null for the virtual screen.
    static void SetBackend(ScreenBackend* backend);
    static ScreenBackend* backend();
};

}  // namespace engine

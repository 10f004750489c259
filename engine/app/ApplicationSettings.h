#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace engine {

/// How the application runs; the command line fills it in.
struct ApplicationSettings {
    bool headless = false;
    /// Windowed, but no window can be had (no display, no GL 3.3): run headless instead, saying
    /// why, rather than not at all.
    bool headlessWithoutDisplay = true;
    bool fullscreen = false;
    int width = 1280;   ///< px, the window (or the headless picture)
    int height = 720;   ///< px
    std::string title = "Parkline";
    bool vsync = true;
    /// s of simulated time per headless frame; windowed frames take the time they take.
    float headlessFrameTime = 1.0f / 60.0f;
    /// Stop after this many frames (either loop); none: until quit.
    std::optional<int> maxFrames;
    /// Headless: bring up an offscreen GL context the first time a picture is asked for.
    bool headlessScreenshots = true;
    /// 0..2; none keeps the current level.
    std::optional<int> qualityLevel;

    /// "WIDTHxHEIGHT" (x or X), each 1..16384; false (outputs untouched) for anything else.
    static bool ParseSize(std::string_view text, int& width, int& height);
};

}  // namespace engine

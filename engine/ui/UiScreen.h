#pragma once

#include "engine/core/Rect.h"

#include <glm/vec2.hpp>

namespace engine {

/// The screen the interface is laid out on, in pixels (origin bottom-left, y up). In a run of the
/// game it follows the renderer's picture: the renderer's Display sets it whenever its size is set
/// (window opened or resized, the headless picture size), so layout, hit tests and drawing agree.
/// The 1920×1080 start value serves code that runs without a renderer (the toolkit's own tests,
/// which also set it to try other screens). `safeArea` is set through the application's Screen.
struct UiScreen {
    static inline glm::vec2 size{1920.0f, 1080.0f};
    /// The part of the screen free of cut-outs and rounded corners; empty = the whole screen.
    static inline Rect safeArea{};

    static Rect rect() { return {glm::vec2(0.0f), size}; }
    /// `safeArea` within the screen, or the whole screen.
    static Rect SafeArea() { return safeArea.empty() ? rect() : rect().Intersection(safeArea); }
    static void Reset() {
        size = {1920.0f, 1080.0f};
        safeArea = {};
    }
};

}  // namespace engine

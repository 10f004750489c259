#pragma once

#include "engine/ui/UiRect.h"

#include <glm/vec2.hpp>

namespace engine {

/// The screen the interface is laid out on, in pixels (origin bottom-left, y up). The application
/// sets it when the window opens or changes size; headless runs keep the 1920×1080 default so
/// layouts and hit tests come out the same on every machine. Tests set it to try other screens.
struct UiScreen {
    static inline glm::vec2 size{1920.0f, 1080.0f};
    /// The part of the screen free of cut-outs and rounded corners; empty = the whole screen.
    static inline UiRect safeArea{};

    static UiRect rect() { return {glm::vec2(0.0f), size}; }
    static UiRect SafeArea() { return safeArea.size.x > 0.0f && safeArea.size.y > 0.0f ? safeArea : rect(); }
    static void Reset() {
        size = {1920.0f, 1080.0f};
        safeArea = {};
    }
};

}  // namespace engine

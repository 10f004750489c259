#pragma once

#include "engine/core/Rect.h"

namespace engine {

/// The default framebuffer: what cameras without a target texture and the interface draw into.
/// The application sets it when the window opens or changes size; a headless run keeps the size it
/// was started with (1280×720 unless asked otherwise), so camera and layout math is the same
/// with or without a screen. The interface's UiScreen::size follows every change (and is made
/// equal when a render system starts), so canvases are laid out on the picture they are drawn in.
class Display {
public:
    static int width() { return width_; }
    static int height() { return height_; }
    static float dpi() { return dpi_; }
    static Rect pixelRect() { return Rect(0.0f, 0.0f, static_cast<float>(width_), static_cast<float>(height_)); }

    /// Sizes below 1 pixel are raised to 1.
    static void SetSize(int width, int height);
    static void SetDpi(float dpi);

    static constexpr int kDefaultWidth = 1280;
    static constexpr int kDefaultHeight = 720;
    static constexpr float kDefaultDpi = 96.0f;

private:
    static inline int width_ = kDefaultWidth;
    static inline int height_ = kDefaultHeight;
    static inline float dpi_ = kDefaultDpi;
};

}  // namespace engine

/*
 * Stores the screen's size and DPI, replacing unusable values, and passes each new size to the
 * interface.
 */
#include "engine/render/Display.h"

#include "engine/ui/UiScreen.h"

#include <algorithm>

namespace engine {

void Display::SetSize(int width, int height) {
    width_ = std::max(1, width);
    height_ = std::max(1, height);
    UiScreen::size = {static_cast<float>(width_), static_cast<float>(height_)};
}

void Display::SetDpi(float dpi) { dpi_ = dpi > 0.0f ? dpi : kDefaultDpi; }

}  // namespace engine

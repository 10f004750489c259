#include "engine/render/Display.h"

#include <algorithm>

namespace engine {

void Display::SetSize(int width, int height) {
    width_ = std::max(1, width);
    height_ = std::max(1, height);
}

void Display::SetDpi(float dpi) { dpi_ = dpi > 0.0f ? dpi : kDefaultDpi; }

}  // namespace engine

#include "engine/render/Bitmap.h"

#include <algorithm>
#include <cassert>
#include <cmath>

namespace engine {

Bitmap::Bitmap(int width, int height)
    : width_(std::max(0, width)), height_(std::max(0, height)),
      bytes_(static_cast<std::size_t>(width_) * static_cast<std::size_t>(height_) * 4, 0) {}

glm::vec4 Bitmap::Pixel(int x, int y) const {
    assert(x >= 0 && y >= 0 && x < width_ && y < height_);
    const uint8_t* p = &bytes_[(static_cast<std::size_t>(y) * width_ + x) * 4];
    return glm::vec4(p[0], p[1], p[2], p[3]) / 255.0f;
}

void Bitmap::SetPixel(int x, int y, const glm::vec4& color) {
    assert(x >= 0 && y >= 0 && x < width_ && y < height_);
    uint8_t* p = &bytes_[(static_cast<std::size_t>(y) * width_ + x) * 4];
    for (int c = 0; c < 4; ++c) p[c] = static_cast<uint8_t>(std::lround(std::clamp(color[c], 0.0f, 1.0f) * 255.0f));
}

void Bitmap::FlipVertically() {
    const std::size_t row = static_cast<std::size_t>(width_) * 4;
    for (int y = 0; y < height_ / 2; ++y)
        std::swap_ranges(bytes_.begin() + y * row, bytes_.begin() + (y + 1) * row, bytes_.begin() + (height_ - 1 - y) * row);
}

}  // namespace engine

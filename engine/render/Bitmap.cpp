#include "engine/render/Bitmap.h"

#include <sys/mman.h>

#include <algorithm>
#include <cassert>
#include <cmath>
#include <cstdlib>
#include <new>

namespace engine {

namespace {

// From this size on the bytes are mapped straight from the system: the heap could hand back a
// reused block that would have to be cleared, and clearing touches every page of it.
constexpr std::size_t kMappedFrom = 256 * 1024;  ///< bytes

}  // namespace

uint8_t* Bitmap::ZeroedAllocator::allocate(std::size_t n) {
    if (n >= kMappedFrom) {
        void* p = ::mmap(nullptr, n, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
        if (p == MAP_FAILED) throw std::bad_alloc();
        return static_cast<uint8_t*>(p);
    }
    void* p = std::calloc(n == 0 ? 1 : n, 1);
    if (!p) throw std::bad_alloc();
    return static_cast<uint8_t*>(p);
}

void Bitmap::ZeroedAllocator::deallocate(uint8_t* p, std::size_t n) noexcept {
    if (n >= kMappedFrom)
        ::munmap(p, n);
    else
        std::free(p);
}

Bitmap::Bitmap(int width, int height)
    : width_(std::max(0, width)), height_(std::max(0, height)),
      bytes_(static_cast<std::size_t>(width_) * static_cast<std::size_t>(height_) * 4) {}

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

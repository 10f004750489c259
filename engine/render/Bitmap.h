#pragma once

#include <glm/vec4.hpp>

#include <cstddef>
#include <cstdint>
#include <vector>

namespace engine {

/// An RGBA picture in memory, 8 bits a channel, rows from the top (screenshots, atlas pages, PNG
/// files). Not the interface's Image widget, which shows a sprite on a canvas.
class Bitmap {
public:
    /// Bytes that come zeroed from the system and are not cleared a second time: the rows of a
    /// picture nobody writes (most of an atlas page that is never filled) take no memory. Growing
    /// the vector after shrinking it keeps the old bytes instead of zeroing them.
    struct ZeroedAllocator {
        using value_type = uint8_t;
        template <class U>
        struct rebind {
            using other = ZeroedAllocator;
        };
        static uint8_t* allocate(std::size_t n);
        static void deallocate(uint8_t* p, std::size_t n) noexcept;
        static void construct(uint8_t*) noexcept {}
        static void construct(uint8_t* p, uint8_t value) noexcept { *p = value; }
        bool operator==(const ZeroedAllocator&) const = default;
    };
    using Bytes = std::vector<uint8_t, ZeroedAllocator>;

    Bitmap() = default;
    Bitmap(int width, int height);  ///< transparent black

    int width() const { return width_; }
    int height() const { return height_; }
    bool empty() const { return width_ == 0 || height_ == 0; }

    const Bytes& bytes() const { return bytes_; }
    Bytes& bytes() { return bytes_; }

    /// (x, y) from the top-left; 0..1 per channel.
    glm::vec4 Pixel(int x, int y) const;
    void SetPixel(int x, int y, const glm::vec4& color);
    /// GL reads rows bottom-up; this turns such a picture the right way round.
    void FlipVertically();

private:
    int width_ = 0;
    int height_ = 0;
    Bytes bytes_;
};

}  // namespace engine

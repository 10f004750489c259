#pragma once

#include <glm/vec4.hpp>

#include <cstdint>
#include <vector>

namespace engine {

/// An RGBA picture in memory, 8 bits a channel, rows from the top (screenshots, atlas pages, PNG
/// files). Not the interface's Image widget, which shows a sprite on a canvas.
class Bitmap {
public:
    Bitmap() = default;
    Bitmap(int width, int height);  ///< transparent black

    int width() const { return width_; }
    int height() const { return height_; }
    bool empty() const { return width_ == 0 || height_ == 0; }

    const std::vector<uint8_t>& bytes() const { return bytes_; }
    std::vector<uint8_t>& bytes() { return bytes_; }

    /// (x, y) from the top-left; 0..1 per channel.
    glm::vec4 Pixel(int x, int y) const;
    void SetPixel(int x, int y, const glm::vec4& color);
    /// GL reads rows bottom-up; this turns such a picture the right way round.
    void FlipVertically();

private:
    int width_ = 0;
    int height_ = 0;
    std::vector<uint8_t> bytes_;
};

}  // namespace engine

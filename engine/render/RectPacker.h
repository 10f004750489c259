#pragma once

#include <glm/vec2.hpp>

#include <optional>
#include <vector>

namespace engine {

/// Places rectangles in a square page, shelf by shelf (rows of the height of their tallest
/// entry). Glyphs and icons are similar in height, so shelves waste little and packing is O(shelves).
class RectPacker {
public:
    explicit RectPacker(int pageSize) : size_(pageSize) {}

    /// Top-left corner of a free w×h area, or nothing when the page is full.
    std::optional<glm::ivec2> Pack(int w, int h);
    void Clear() { shelves_.clear(); }
    int pageSize() const { return size_; }

private:
    struct Shelf {
        int y;
        int height;
        int used;
    };
    int size_;
    std::vector<Shelf> shelves_;
};

}  // namespace engine

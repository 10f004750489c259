#include "engine/render/RectPacker.h"

namespace engine {

std::optional<glm::ivec2> RectPacker::Pack(int w, int h) {
    if (w <= 0 || h <= 0 || w > size_ || h > size_) return std::nullopt;
    // The lowest shelf that is tall enough and not much taller (at most +50 %), so small entries
    // do not take the height of a large one.
    Shelf* best = nullptr;
    for (Shelf& s : shelves_) {
        if (s.height >= h && s.height <= h + h / 2 + 1 && s.used + w <= size_) {
            if (!best || s.height < best->height) best = &s;
        }
    }
    if (!best) {
        const int y = shelves_.empty() ? 0 : shelves_.back().y + shelves_.back().height;
        if (y + h > size_) {
            // No room for a new shelf: any shelf tall enough will do.
            for (Shelf& s : shelves_)
                if (s.height >= h && s.used + w <= size_ && (!best || s.height < best->height)) best = &s;
            if (!best) return std::nullopt;
        } else {
            shelves_.push_back({y, h, 0});
            best = &shelves_.back();
        }
    }
    const glm::ivec2 at(best->used, best->y);
    best->used += w;
    return at;
}

}  // namespace engine

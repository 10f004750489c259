/*
 * Renders a glyph's distance field on first request, packs it into one page of bytes and caches
 * where it landed. A miss also widens the range of dirty rows, which TakeDirtyRows hands out and
 * resets. When the page runs full, packer, cache and pixels restart together and the generation
 * moves on, so earlier entries go stale.
 */
#include "engine/render/GlyphAtlas.h"

#include "engine/core/Log.h"
#include "engine/render/Font.h"

#include <algorithm>

namespace engine {

GlyphAtlas::GlyphAtlas() : packer_(kPageSize), pixels_(static_cast<std::size_t>(kPageSize) * kPageSize) {}

const GlyphAtlas::Entry& GlyphAtlas::Get(FontStyle style, const Font& font, int glyph) {
    const uint64_t key = Key(style, glyph);
    if (auto it = entries_.find(key); it != entries_.end()) return it->second;

    const Font::Sdf field = font.RenderSdf(glyph, kFieldSize, kPadding);
    Entry entry;
    entry.offset = field.offset;
    // Blank glyphs take no room in the page but are still cached, with size 0, so they are
    // rendered once.
    if (field.width > 0 && field.height > 0) {
        // One texel of gap so bilinear sampling never reaches a neighbour.
        auto at = packer_.Pack(field.width + 1, field.height + 1);
        if (!at) {
            Log::Warning("GlyphAtlas: page full; starting it again");
            packer_.Clear();
            entries_.clear();
            // A fresh page rather than a fill, so the rows the next glyphs do not reach are
            // given back too.
            pixels_ = Bitmap::Bytes(pixels_.size());
            ++generation_;
            // Every row counts as changed, 0 to 2047, since a copy of the page made earlier still
            // shows the old glyphs.
            dirtyMin_ = 0;
            dirtyMax_ = kPageSize - 1;
            at = packer_.Pack(field.width + 1, field.height + 1);
        }
        // A field that does not fit even the emptied page is cached with size 0, like a blank
        // glyph.
        if (at) {
            entry.texel = *at;
            entry.size = {field.width, field.height};
            for (int y = 0; y < field.height; ++y)
                std::copy_n(&field.pixels[static_cast<std::size_t>(y) * field.width], field.width,
                            &pixels_[static_cast<std::size_t>(at->y + y) * kPageSize + at->x]);
            dirtyMin_ = std::min(dirtyMin_, at->y);
            dirtyMax_ = std::max(dirtyMax_, at->y + field.height - 1);
        }
    }
    return entries_.emplace(key, entry).first->second;
}

glm::ivec2 GlyphAtlas::TakeDirtyRows() {
    if (dirtyMax_ < dirtyMin_) return {0, 0};
    // Both bounds are inclusive: rows 10 to 14 give (10, 5).
    const glm::ivec2 rows(dirtyMin_, dirtyMax_ - dirtyMin_ + 1);
    dirtyMin_ = kPageSize;
    dirtyMax_ = -1;
    return rows;
}

}  // namespace engine

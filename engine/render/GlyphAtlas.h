#pragma once

#include "engine/render/Bitmap.h"
#include "engine/render/FontLibrary.h"
#include "engine/render/RectPacker.h"

#include <glm/glm.hpp>

#include <cstdint>
#include <unordered_map>
#include <vector>

namespace engine {

class Font;

/// Distance-field glyphs, made when first drawn and kept in one 8-bit page. One field per glyph
/// serves every size: edges are cut in the shader, so 12 px labels and 120 px titles stay sharp.
/// Pure CPU; the GL painter uploads what changed. The page comes zeroed from the system: a
/// session's glyphs fill only the top rows, and the rows never written take no memory.
class GlyphAtlas {
public:
    static constexpr int kPageSize = 2048;   ///< px per side (4 MB); room for both faces' whole repertoire
    static constexpr float kFieldSize = 40.0f;  ///< px em size the fields are made at
    static constexpr int kPadding = 5;       ///< px of field around each outline (the field spans ±5 px)

    struct Entry {
        glm::ivec2 texel{0};   ///< top-left in the page
        glm::ivec2 size{0};    ///< px in the page; 0 for blank glyphs
        glm::vec2 offset{0.0f};  ///< pen to the bitmap's top-left at kFieldSize, px, y down
    };

    GlyphAtlas();

    /// Makes the field when missing. When the page is full it is wiped and refilled from this
    /// glyph on (`generation()` moves on): callers holding entries from before must fetch again.
    const Entry& Get(FontStyle style, const Font& font, int glyph);

    /// kPageSize² bytes, rows from the top.
    const Bitmap::Bytes& pixels() const { return pixels_; }
    uint64_t generation() const { return generation_; }
    /// Rows touched since the last TakeDirtyRows (first row, row count); count 0 when clean.
    glm::ivec2 TakeDirtyRows();

private:
    static uint64_t Key(FontStyle style, int glyph) {
        return (static_cast<uint64_t>(style == FontStyle::Bold) << 32) | static_cast<uint32_t>(glyph);
    }

    RectPacker packer_;
    Bitmap::Bytes pixels_;
    std::unordered_map<uint64_t, Entry> entries_;
    uint64_t generation_ = 1;
    int dirtyMin_ = kPageSize;
    int dirtyMax_ = -1;
};

}  // namespace engine

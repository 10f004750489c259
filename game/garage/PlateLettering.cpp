#include "game/garage/PlateLettering.h"

#include "engine/render/Font.h"

#include <algorithm>
#include <limits>

namespace {

// The distance field is 128 on the outline and rises inside.
constexpr uint8_t kInside = 128;
constexpr int kPadding = 1;  // px of field around each glyph; the outline is all we need

struct Quad {
    float x0, y0, x1, y1;  // px, y up, baseline at 0
};

}  // namespace

std::vector<char32_t> PlateLettering::Characters(std::string_view utf8) {
    std::vector<char32_t> out;
    std::size_t i = 0;
    while (i < utf8.size()) {
        const auto lead = static_cast<unsigned char>(utf8[i]);
        int length = 0;
        char32_t cp = 0;
        if (lead < 0x80) {
            length = 1;
            cp = lead;
        } else if ((lead & 0xE0) == 0xC0) {
            length = 2;
            cp = lead & 0x1F;
        } else if ((lead & 0xF0) == 0xE0) {
            length = 3;
            cp = lead & 0x0F;
        } else if ((lead & 0xF8) == 0xF0) {
            length = 4;
            cp = lead & 0x07;
        } else {
            ++i;  // a stray continuation byte or an invalid lead
            continue;
        }
        bool ok = i + static_cast<std::size_t>(length) <= utf8.size();
        for (int k = 1; ok && k < length; ++k) {
            const auto next = static_cast<unsigned char>(utf8[i + static_cast<std::size_t>(k)]);
            ok = (next & 0xC0) == 0x80;
            cp = (cp << 6) | (next & 0x3F);
        }
        if (!ok) {
            ++i;
            continue;
        }
        i += static_cast<std::size_t>(length);
        if (cp < 0x20 || cp == 0x7F || cp > 0x10FFFF) continue;
        out.push_back(cp);
    }
    return out;
}

PlateLettering::Geometry PlateLettering::Build(const engine::Font& font, std::string_view utf8, glm::vec2 area) {
    Geometry g;
    std::vector<Quad> quads;
    float pen = 0.0f;
    int previous = -1;
    std::vector<char32_t> characters = Characters(utf8);
    if (characters.size() > kMaxCharacters) characters.resize(kMaxCharacters);
    for (char32_t cp : characters) {
        const int glyph = font.GlyphIndex(cp);
        if (previous >= 0) pen += font.Kerning(previous, glyph, kGlyphPixels);
        const engine::Font::Sdf field = font.RenderSdf(glyph, kGlyphPixels, kPadding);
        for (int row = 0; row < field.height; ++row) {
            const float top = -(field.offset.y + static_cast<float>(row));
            int col = 0;
            while (col < field.width) {
                while (col < field.width && field.pixels[static_cast<std::size_t>(row * field.width + col)] < kInside)
                    ++col;
                const int start = col;
                while (col < field.width && field.pixels[static_cast<std::size_t>(row * field.width + col)] >= kInside)
                    ++col;
                if (col > start) {
                    const float left = pen + field.offset.x;
                    quads.push_back({left + static_cast<float>(start), top - 1.0f, left + static_cast<float>(col), top});
                }
            }
        }
        pen += font.Advance(glyph, kGlyphPixels);
        previous = glyph;
    }
    if (quads.empty()) return g;

    float minX = std::numeric_limits<float>::max(), minY = minX;
    float maxX = std::numeric_limits<float>::lowest(), maxY = maxX;
    for (const Quad& q : quads) {
        minX = std::min(minX, q.x0);
        minY = std::min(minY, q.y0);
        maxX = std::max(maxX, q.x1);
        maxY = std::max(maxY, q.y1);
    }
    // Fit the line box (ascent to descent), not the inked box, so "ABC" and "abc" keep one size.
    const float lineHeight = font.ascent(kGlyphPixels) - font.descent(kGlyphPixels);
    const float width = std::max(maxX - minX, 1.0f);
    const float scale = std::min(area.x / width, area.y / lineHeight);
    const float cx = (minX + maxX) * 0.5f;
    const float cy = (font.ascent(kGlyphPixels) + font.descent(kGlyphPixels)) * 0.5f;

    g.positions.reserve(quads.size() * 4);
    g.indices.reserve(quads.size() * 6);
    for (const Quad& q : quads) {
        const auto base = static_cast<uint32_t>(g.positions.size());
        // Mirrored in x: in the game's left-handed frame a reader facing the plate (looking along
        // -Z) has -X on the right, so the line runs towards -X.
        const float x0 = (cx - q.x0) * scale, x1 = (cx - q.x1) * scale;
        const float y0 = (q.y0 - cy) * scale, y1 = (q.y1 - cy) * scale;
        g.positions.insert(g.positions.end(), {{x0, y0, 0.0f}, {x1, y0, 0.0f}, {x1, y1, 0.0f}, {x0, y1, 0.0f}});
        // The mirror turns the quad over; this order keeps its face towards +Z.
        g.indices.insert(g.indices.end(), {base, base + 2, base + 1, base, base + 3, base + 2});
    }
    g.normals.assign(g.positions.size(), glm::vec3(0.0f, 0.0f, 1.0f));
    g.size = {(maxX - minX) * scale, (maxY - minY) * scale};
    return g;
}

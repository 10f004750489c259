#include "engine/render/Font.h"

// A private copy of the rasteriser: only this file calls it.
#define STBTT_STATIC
#define STB_TRUETYPE_IMPLEMENTATION
#include <stb/stb_truetype.h>

#include <fstream>
#include <iterator>
#include <unordered_map>

namespace engine {

struct Font::Impl {
    std::string name;
    std::vector<unsigned char> data;
    stbtt_fontinfo info{};
    int ascent = 0, descent = 0, lineGap = 0;
    // Measuring runs every frame for every visible text; these keep it to hash lookups.
    mutable std::unordered_map<char32_t, int> glyphs;
    mutable std::unordered_map<int, int> advances;
    mutable std::unordered_map<uint64_t, int> kerning;
};

Font::Font(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}
Font::~Font() = default;

std::unique_ptr<Font> Font::Load(const std::filesystem::path& path, std::string& error) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        error = "cannot open font " + path.string();
        return nullptr;
    }
    auto impl = std::make_unique<Impl>();
    impl->data.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    impl->name = path.filename().string();
    const int offset = impl->data.empty() ? -1 : stbtt_GetFontOffsetForIndex(impl->data.data(), 0);
    if (offset < 0 || !stbtt_InitFont(&impl->info, impl->data.data(), offset)) {
        error = "not a TrueType font: " + path.string();
        return nullptr;
    }
    stbtt_GetFontVMetrics(&impl->info, &impl->ascent, &impl->descent, &impl->lineGap);
    return std::unique_ptr<Font>(new Font(std::move(impl)));
}

const std::string& Font::name() const { return impl_->name; }

float Font::Scale(float size) const { return stbtt_ScaleForMappingEmToPixels(&impl_->info, size); }
float Font::ascent(float size) const { return impl_->ascent * Scale(size); }
float Font::descent(float size) const { return impl_->descent * Scale(size); }
float Font::lineGap(float size) const { return impl_->lineGap * Scale(size); }
float Font::lineHeight(float size) const { return (impl_->ascent - impl_->descent + impl_->lineGap) * Scale(size); }

int Font::GlyphIndex(char32_t codepoint) const {
    auto [it, added] = impl_->glyphs.try_emplace(codepoint, 0);
    if (added) it->second = stbtt_FindGlyphIndex(&impl_->info, static_cast<int>(codepoint));
    return it->second;
}

float Font::Advance(int glyph, float size) const {
    auto [it, added] = impl_->advances.try_emplace(glyph, 0);
    if (added) {
        int advance = 0, bearing = 0;
        stbtt_GetGlyphHMetrics(&impl_->info, glyph, &advance, &bearing);
        it->second = advance;
    }
    return it->second * Scale(size);
}

float Font::Kerning(int left, int right, float size) const {
    const uint64_t key = (static_cast<uint64_t>(static_cast<uint32_t>(left)) << 32) | static_cast<uint32_t>(right);
    auto [it, added] = impl_->kerning.try_emplace(key, 0);
    if (added) it->second = stbtt_GetGlyphKernAdvance(&impl_->info, left, right);
    return it->second * Scale(size);
}

Font::Sdf Font::RenderSdf(int glyph, float size, int padding) const {
    Sdf out;
    int w = 0, h = 0, xoff = 0, yoff = 0;
    const float pixelDistScale = 128.0f / static_cast<float>(padding);
    unsigned char* field =
        stbtt_GetGlyphSDF(&impl_->info, Scale(size), glyph, padding, 128, pixelDistScale, &w, &h, &xoff, &yoff);
    if (!field) return out;  // blank glyphs (space) have no field
    out.width = w;
    out.height = h;
    out.offset = glm::vec2(xoff, yoff);
    out.pixels.assign(field, field + static_cast<std::size_t>(w) * h);
    stbtt_FreeSDF(field, nullptr);
    return out;
}

}  // namespace engine

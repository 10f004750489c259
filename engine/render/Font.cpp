#include "engine/render/Font.h"

#include "engine/render/FontMetricCache.h"

// A private copy of the rasteriser: only this file calls it.
#define STBTT_STATIC
#define STB_TRUETYPE_IMPLEMENTATION
#include <stb/stb_truetype.h>

#include <fstream>

namespace engine {

struct Font::Impl {
    std::string name;
    std::vector<unsigned char> data;
    stbtt_fontinfo info{};
    int ascent = 0, descent = 0, lineGap = 0;
    // Measuring runs every frame for every visible text; these keep it to table lookups. Sizes
    // in entries (16 bytes each): the game's languages use a few hundred characters and pairs.
    mutable FontMetricCache glyphs{1024};
    mutable FontMetricCache advances{1024};
    mutable FontMetricCache kerning{8192};
};

Font::Font(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}
Font::~Font() = default;

std::unique_ptr<Font> Font::Load(const std::filesystem::path& path, std::string& error) {
    std::ifstream in(path, std::ios::binary | std::ios::ate);
    const std::streamoff size = in ? static_cast<std::streamoff>(in.tellg()) : -1;
    if (size < 0) {
        error = "cannot open font " + path.string();
        return nullptr;
    }
    auto impl = std::make_unique<Impl>();
    // Read at its own size: the face is kept for the whole run, and a vector grown while
    // streaming would hold a third more than the file.
    impl->data.resize(static_cast<std::size_t>(size));
    in.seekg(0);
    if (!in.read(reinterpret_cast<char*>(impl->data.data()), size)) {
        error = "cannot read font " + path.string();
        return nullptr;
    }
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
    return impl_->glyphs.Get(codepoint, [&] { return stbtt_FindGlyphIndex(&impl_->info, static_cast<int>(codepoint)); });
}

float Font::Advance(int glyph, float size) const {
    const int advance = impl_->advances.Get(static_cast<uint32_t>(glyph), [&] {
        int width = 0, bearing = 0;
        stbtt_GetGlyphHMetrics(&impl_->info, glyph, &width, &bearing);
        return width;
    });
    return advance * Scale(size);
}

float Font::Kerning(int left, int right, float size) const {
    const uint64_t key = (static_cast<uint64_t>(static_cast<uint32_t>(left)) << 32) | static_cast<uint32_t>(right);
    return impl_->kerning.Get(key, [&] { return stbtt_GetGlyphKernAdvance(&impl_->info, left, right); }) * Scale(size);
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

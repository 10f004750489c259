#pragma once

#include <glm/vec2.hpp>

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace engine {

/// One TrueType face. Sizes are em sizes in pixels (a 20 px font has a 20 px em), the way
/// interface font sizes are usually meant.
class Font {
public:
    /// A signed distance field of one glyph: 0.5 (128) on the outline, rising inside.
    struct Sdf {
        int width = 0;
        int height = 0;
        /// From the pen position on the baseline to the bitmap's top-left corner, pixels, y down.
        glm::vec2 offset{0.0f};
        std::vector<uint8_t> pixels;  ///< rows from the top
    };

    /// Null, with `error` saying why, when the file is missing or is not a font.
    static std::unique_ptr<Font> Load(const std::filesystem::path& path, std::string& error);
    ~Font();
    Font(const Font&) = delete;
    Font& operator=(const Font&) = delete;

    const std::string& name() const;

    float Scale(float size) const;       ///< pixels per font unit
    float ascent(float size) const;      ///< above the baseline, > 0
    float descent(float size) const;     ///< below the baseline, < 0
    float lineGap(float size) const;
    float lineHeight(float size) const;  ///< ascent - descent + line gap

    /// 0 (the "missing" box) when the face has no glyph for it.
    int GlyphIndex(char32_t codepoint) const;
    float Advance(int glyph, float size) const;
    float Kerning(int left, int right, float size) const;

    /// `padding` pixels of field around the outline; the field spans ±padding.
    Sdf RenderSdf(int glyph, float size, int padding) const;

private:
    struct Impl;
    explicit Font(std::unique_ptr<Impl> impl);
    std::unique_ptr<Impl> impl_;
};

}  // namespace engine

#include "engine/render/TextLayout.h"

#include "engine/core/Utf8.h"
#include "engine/render/Font.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace engine {

namespace {
constexpr float kFallbackAdvance = 0.55f;  // em, per character, when no face is loaded
constexpr float kFallbackLine = 1.2f;      // em
constexpr float kFallbackAscent = 0.95f;   // em
}  // namespace

// Code points with the advance each adds (kerning with the one before folded in).
struct TextLayout::Shaped {
    const Font* font = nullptr;
    float size = 0.0f;
    std::u32string text;
    std::vector<int> glyphs;
    std::vector<float> advances;
    float ascent = 0.0f;
    float descent = 0.0f;
    float lineHeight = 0.0f;
};

TextLayout::Shaped TextLayout::Shape(std::string_view utf8, float size, FontStyle style) const {
    Shaped s;
    s.font = fonts_.Get(style);
    s.size = std::max(size, 0.0f);
    s.text = Utf8::Decode(utf8);
    s.glyphs.resize(s.text.size(), 0);
    s.advances.resize(s.text.size(), 0.0f);
    if (s.font) {
        s.ascent = s.font->ascent(s.size);
        s.descent = s.font->descent(s.size);
        s.lineHeight = s.font->lineHeight(s.size);
    } else {
        s.ascent = kFallbackAscent * s.size;
        s.descent = (kFallbackAscent - kFallbackLine) * s.size;
        s.lineHeight = kFallbackLine * s.size;
    }
    int previous = -1;
    for (std::size_t i = 0; i < s.text.size(); ++i) {
        const char32_t c = s.text[i];
        if (c == U'\n') {
            previous = -1;
            continue;
        }
        if (!s.font) {
            s.advances[i] = kFallbackAdvance * s.size;
            continue;
        }
        const int g = s.font->GlyphIndex(c);
        s.glyphs[i] = g;
        s.advances[i] = s.font->Advance(g, s.size) + (previous >= 0 ? s.font->Kerning(previous, g, s.size) : 0.0f);
        previous = g;
    }
    return s;
}

std::vector<TextLayout::Line> TextLayout::Lines(const Shaped& s) const {
    std::vector<Line> lines;
    std::size_t begin = 0;
    float width = 0.0f;
    for (std::size_t i = 0; i < s.text.size(); ++i) {
        if (s.text[i] == U'\n') {
            lines.push_back({begin, i, width});
            begin = i + 1;
            width = 0.0f;
        } else {
            width += s.advances[i];
        }
    }
    lines.push_back({begin, s.text.size(), width});
    return lines;
}

float TextLayout::BlockHeight(const Shaped& s, std::size_t lines, float lineSpacing) const {
    if (lines == 0) return 0.0f;
    return (s.ascent - s.descent) + static_cast<float>(lines - 1) * s.lineHeight * lineSpacing;
}

float TextLayout::MeasureWidth(std::string_view utf8, float size, FontStyle style) const {
    // Wrapping and best fit measure many candidate lines a frame; this walks the text once with
    // no buffers, adding the same advances, in the same order, as Shape and Lines do.
    const Font* font = fonts_.Get(style);
    size = std::max(size, 0.0f);
    float widest = 0.0f, width = 0.0f;
    int previous = -1;
    for (std::size_t pos = 0; pos < utf8.size();) {
        const char32_t c = Utf8::Next(utf8, pos);
        if (c == U'\n') {
            widest = std::max(widest, width);
            width = 0.0f;
            previous = -1;
            continue;
        }
        if (!font) {
            width += kFallbackAdvance * size;
            continue;
        }
        const int g = font->GlyphIndex(c);
        width += font->Advance(g, size) + (previous >= 0 ? font->Kerning(previous, g, size) : 0.0f);
        previous = g;
    }
    return std::max(widest, width);
}

glm::vec2 TextLayout::MeasureBlock(std::string_view utf8, const TextStyle& style) const {
    const Shaped s = Shape(utf8, style.size, style.fontStyle);
    const auto lines = Lines(s);
    float widest = 0.0f;
    for (const Line& l : lines) widest = std::max(widest, l.width);
    return {widest, BlockHeight(s, lines.size(), style.lineSpacing)};
}

float TextLayout::LineHeight(float size, FontStyle style) const {
    const Font* f = fonts_.Get(style);
    return f ? f->lineHeight(size) : kFallbackLine * size;
}

TextBlock TextLayout::Layout(std::string_view utf8, const Rect& box, const TextStyle& style, bool snap) const {
    const auto round = [snap](float v) { return snap ? std::round(v) : v; };
    const Shaped s = Shape(utf8, style.size, style.fontStyle);
    const auto lines = Lines(s);
    TextBlock block;
    block.font = s.font;
    block.size = s.size;
    block.lineCount = static_cast<int>(lines.size());
    block.extent.y = BlockHeight(s, lines.size(), style.lineSpacing);

    const float top = AnchoredBlockTop(style.alignment, box, block.extent.y);
    float baseline = round(top - s.ascent);
    for (const Line& line : lines) {
        block.extent.x = std::max(block.extent.x, line.width);
        float x = round(AnchoredLineLeft(style.alignment, box, line.width));
        for (std::size_t i = line.begin; i < line.end; ++i) {
            if (s.text[i] != U' ') block.glyphs.push_back({s.glyphs[i], {x, baseline}});
            x += s.advances[i];
        }
        baseline -= round(s.lineHeight * style.lineSpacing);
    }
    return block;
}

}  // namespace engine

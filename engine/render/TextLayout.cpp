/*
 * Turns UTF-8 text into positioned glyphs in stages. Shape decodes the text and works out a glyph
 * and advance per character, Lines cuts the result at newlines, and Layout places each line in the
 * box. The stages pass data through the scratch members shaped_ and lines_, so Shape must run
 * before Lines and BlockHeight, and calls on one object must not overlap even though the methods
 * are const. MeasureWidth and LineHeight do not touch that scratch data.
 */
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

void TextLayout::Shape(std::string_view utf8, float size, FontStyle style) const {
    Shaped& s = shaped_;
    s.font = fonts_.Get(style);
    s.size = std::max(size, 0.0f);
    s.text.clear();
    for (std::size_t pos = 0; pos < utf8.size();) s.text.push_back(Utf8::Next(utf8, pos));
    // Both arrays share the text's indices. Newlines keep glyph 0 and advance 0; without a font,
    // glyphs stay 0 and only advances are set.
    s.glyphs.assign(s.text.size(), 0);
    s.advances.assign(s.text.size(), 0.0f);
    if (s.font) {
        s.ascent = s.font->ascent(s.size);
        s.descent = s.font->descent(s.size);
        s.lineHeight = s.font->lineHeight(s.size);
    } else {
        s.ascent = kFallbackAscent * s.size;
        // Descent is negative, below the baseline. At size 20 the ascent is 19 and the descent -5,
        // so their difference equals the line height of 24.
        s.descent = (kFallbackAscent - kFallbackLine) * s.size;
        s.lineHeight = kFallbackLine * s.size;
    }
    // -1 means no glyph before this one, so the first character of a line gets no kerning.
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
}

void TextLayout::Lines() const {
    const Shaped& s = shaped_;
    lines_.clear();
    std::size_t begin = 0;
    float width = 0.0f;
    for (std::size_t i = 0; i < s.text.size(); ++i) {
        if (s.text[i] == U'\n') {
            lines_.push_back({begin, i, width});
            begin = i + 1;
            width = 0.0f;
        } else {
            width += s.advances[i];
        }
    }
    // The text after the last newline counts as a line even when empty: "a\n" gives the ranges
    // 0..1 and 2..2, and empty text gives one line of width 0. lines_ is therefore never empty
    // after this call.
    lines_.push_back({begin, s.text.size(), width});
}

float TextLayout::BlockHeight(std::size_t lines, float lineSpacing) const {
    if (lines == 0) return 0.0f;
    // The first line takes ascent to descent and each further one a spaced line height: three
    // fallback lines at size 20 and spacing 1 take 24 + 2 * 24 = 72.
    return (shaped_.ascent - shaped_.descent) + static_cast<float>(lines - 1) * shaped_.lineHeight * lineSpacing;
}

// A change to the advance, kerning or newline rules in Shape has to be repeated here, or measured
// widths will stop matching the laid-out lines.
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
    // The last line has no newline to close it, so its width is compared here.
    return std::max(widest, width);
}

glm::vec2 TextLayout::MeasureBlock(std::string_view utf8, const TextStyle& style) const {
    Shape(utf8, style.size, style.fontStyle);
    Lines();
    float widest = 0.0f;
    for (const Line& l : lines_) widest = std::max(widest, l.width);
    return {widest, BlockHeight(lines_.size(), style.lineSpacing)};
}

float TextLayout::LineHeight(float size, FontStyle style) const {
    const Font* f = fonts_.Get(style);
    return f ? f->lineHeight(size) : kFallbackLine * size;
}

TextBlock TextLayout::Layout(std::string_view utf8, const Rect& box, const TextStyle& style, bool snap) const {
    TextBlock block;
    Layout(utf8, box, style, snap, block);
    return block;
}

// Refills `block` completely, clearing its glyph list first, so a caller can pass the same one
// again.
void TextLayout::Layout(std::string_view utf8, const Rect& box, const TextStyle& style, bool snap, TextBlock& block) const {
    const auto round = [snap](float v) { return snap ? std::round(v) : v; };
    Shape(utf8, style.size, style.fontStyle);
    Lines();
    const Shaped& s = shaped_;
    block.font = s.font;
    block.size = s.size;
    block.glyphs.clear();
    block.lineCount = static_cast<int>(lines_.size());
    block.extent = {0.0f, BlockHeight(lines_.size(), style.lineSpacing)};

    // Needs the block height, which is why extent.y is set before any line is placed.
    const float top = AnchoredBlockTop(style.alignment, box, block.extent.y);
    float baseline = round(top - s.ascent);
    for (const Line& line : lines_) {
        block.extent.x = std::max(block.extent.x, line.width);
        // Only the line's start is snapped; advances add up unrounded, so glyphs inside a line can
        // still land on fractions.
        float x = round(AnchoredLineLeft(style.alignment, box, line.width));
        for (std::size_t i = line.begin; i < line.end; ++i) {
            // Spaces produce no glyph but still move x, and they count in the line's width.
            if (s.text[i] != U' ') block.glyphs.push_back({s.glyphs[i], {x, baseline}});
            x += s.advances[i];
        }
        // Rounding the step keeps snapped baselines whole and evenly spaced: a step of 24.6 from
        // 100 gives 75 and 50. extent.y keeps the unrounded height.
        baseline -= round(s.lineHeight * style.lineSpacing);
    }
}

}  // namespace engine

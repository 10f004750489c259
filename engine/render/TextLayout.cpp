#include "engine/render/TextLayout.h"

#include "engine/render/Font.h"
#include "engine/render/Utf8.h"

#include <algorithm>
#include <cmath>
#include <limits>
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

std::vector<TextLayout::Line> TextLayout::Break(const Shaped& s, float wrapWidth) const {
    std::vector<Line> lines;
    const std::size_t n = s.text.size();
    std::size_t begin = 0;
    float width = 0.0f;
    // The last space on the current line, and the line width before it.
    std::size_t space = std::numeric_limits<std::size_t>::max();
    float widthBeforeSpace = 0.0f;
    for (std::size_t i = 0; i < n; ++i) {
        const char32_t c = s.text[i];
        if (c == U'\n') {
            lines.push_back({begin, i, width});
            begin = i + 1;
            width = 0.0f;
            space = std::numeric_limits<std::size_t>::max();
            continue;
        }
        if (c == U' ') {
            space = i;
            widthBeforeSpace = width;
        }
        const float next = width + s.advances[i];
        if (next > wrapWidth && c != U' ' && space != std::numeric_limits<std::size_t>::max() && space >= begin) {
            // Move the word being typed to a new line; the space between goes away.
            lines.push_back({begin, space, widthBeforeSpace});
            begin = space + 1;
            width = 0.0f;
            for (std::size_t k = begin; k <= i; ++k) width += s.advances[k];
            space = std::numeric_limits<std::size_t>::max();
            continue;
        }
        width = next;
    }
    lines.push_back({begin, n, width});
    return lines;
}

float TextLayout::BlockHeight(const Shaped& s, std::size_t lines, float lineSpacing) const {
    if (lines == 0) return 0.0f;
    return (s.ascent - s.descent) + static_cast<float>(lines - 1) * s.lineHeight * lineSpacing;
}

float TextLayout::MeasureWidth(std::string_view utf8, float size, FontStyle style) const {
    const Shaped s = Shape(utf8, size, style);
    float widest = 0.0f;
    for (const Line& l : Break(s, std::numeric_limits<float>::infinity())) widest = std::max(widest, l.width);
    return widest;
}

glm::vec2 TextLayout::MeasureBlock(std::string_view utf8, const TextStyle& style, float wrapWidth) const {
    const Shaped s = Shape(utf8, style.size, style.fontStyle);
    const auto lines = Break(s, style.wrap ? wrapWidth : std::numeric_limits<float>::infinity());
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
    const auto lines = Break(s, style.wrap ? box.width : std::numeric_limits<float>::infinity());
    TextBlock block;
    block.font = s.font;
    block.size = s.size;
    block.lineCount = static_cast<int>(lines.size());
    block.extent.y = BlockHeight(s, lines.size(), style.lineSpacing);

    const int anchor = static_cast<int>(style.alignment);
    const int column = anchor % 3, row = anchor / 3;  // 0 left/upper, 1 centre/middle, 2 right/lower
    float top = box.yMax();
    if (row == 1) top = box.center().y + block.extent.y * 0.5f;
    if (row == 2) top = box.y + block.extent.y;

    float baseline = round(top - s.ascent);
    for (const Line& line : lines) {
        block.extent.x = std::max(block.extent.x, line.width);
        float x = box.x;
        if (column == 1) x = box.x + (box.width - line.width) * 0.5f;
        if (column == 2) x = box.xMax() - line.width;
        x = round(x);
        for (std::size_t i = line.begin; i < line.end; ++i) {
            if (s.text[i] != U' ') block.glyphs.push_back({s.glyphs[i], {x, baseline}});
            x += s.advances[i];
        }
        baseline -= round(s.lineHeight * style.lineSpacing);
    }
    return block;
}

int TextLayout::BestFitSize(std::string_view utf8, glm::vec2 boxSize, const TextStyle& style, int minSize,
                            int maxSize) const {
    minSize = std::max(1, minSize);
    maxSize = std::max(minSize, maxSize);
    auto fits = [&](int size) {
        TextStyle probe = style;
        probe.size = static_cast<float>(size);
        const glm::vec2 block = MeasureBlock(utf8, probe, boxSize.x);
        return block.x <= boxSize.x && block.y <= boxSize.y;
    };
    // Larger sizes never fit better, so the answer is the boundary between fitting and not.
    int lo = minSize, hi = maxSize;
    if (fits(hi)) return hi;
    while (hi - lo > 1) {
        const int mid = lo + (hi - lo) / 2;
        (fits(mid) ? lo : hi) = mid;
    }
    return lo;
}

}  // namespace engine

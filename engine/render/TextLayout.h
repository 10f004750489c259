#pragma once

#include "engine/render/Color.h"
#include "engine/render/FontLibrary.h"
#include "engine/render/Rect.h"

#include <glm/glm.hpp>

#include <string_view>
#include <vector>

namespace engine {

class Font;

/// Where a text block sits in its box.
enum class TextAnchor {
    UpperLeft, UpperCenter, UpperRight,
    MiddleLeft, MiddleCenter, MiddleRight,
    LowerLeft, LowerCenter, LowerRight,
};

struct TextStyle {
    float size = 14.0f;  ///< px, em size
    FontStyle fontStyle = FontStyle::Normal;
    TextAnchor alignment = TextAnchor::UpperLeft;
    bool wrap = false;         ///< break lines at spaces to stay within the box width
    float lineSpacing = 1.0f;  ///< multiple of the font's line height
    glm::vec4 color = Color::black;
};

/// A glyph placed for drawing: its pen position on the baseline, screen pixels (y up).
struct PlacedGlyph {
    int glyph = 0;
    glm::vec2 pen{0.0f};
};

struct TextBlock {
    const Font* font = nullptr;  ///< null when the face could not be loaded (nothing to draw)
    float size = 0.0f;
    std::vector<PlacedGlyph> glyphs;
    glm::vec2 extent{0.0f};  ///< width of the widest line, height of the block
    int lineCount = 0;
};

/// Breaks, measures and places text. Lines break at "\n"; with `wrap`, also at the last space
/// before the box edge. A single word wider than the box is not split: it overflows, and best fit
/// is the way to make it fit. Without a font face, every character measures 0.55 em and lines
/// 1.2 em, so layout and best fit still come out sensible.
class TextLayout {
public:
    explicit TextLayout(const FontLibrary& fonts) : fonts_(fonts) {}

    /// Width of the widest line, no wrapping.
    float MeasureWidth(std::string_view utf8, float size, FontStyle style = FontStyle::Normal) const;
    /// Width and height of the block, wrapped at `wrapWidth` when style.wrap.
    glm::vec2 MeasureBlock(std::string_view utf8, const TextStyle& style, float wrapWidth) const;
    float LineHeight(float size, FontStyle style = FontStyle::Normal) const;
    /// Glyphs placed in `box` (y up) by the style's alignment. With `snap`, baselines and line
    /// starts fall on whole units (crisp when units are screen pixels).
    TextBlock Layout(std::string_view utf8, const Rect& box, const TextStyle& style, bool snap = true) const;
    /// The largest whole size in minSize..maxSize at which the text fits the box (every line
    /// within the width, the block within the height); minSize when none does.
    int BestFitSize(std::string_view utf8, glm::vec2 boxSize, const TextStyle& style, int minSize, int maxSize) const;

private:
    struct Line {
        std::size_t begin;
        std::size_t end;  // one past the last glyph shown
        float width;
    };
    struct Shaped;

    Shaped Shape(std::string_view utf8, float size, FontStyle style) const;
    std::vector<Line> Break(const Shaped& shaped, float wrapWidth) const;
    float BlockHeight(const Shaped& shaped, std::size_t lines, float lineSpacing) const;

    const FontLibrary& fonts_;
};

}  // namespace engine

#pragma once

#include "engine/core/Rect.h"
#include "engine/core/TextAnchor.h"
#include "engine/render/Color.h"
#include "engine/render/FontLibrary.h"

#include <glm/glm.hpp>

#include <string>
#include <string_view>
#include <vector>

namespace engine {

class Font;

struct TextStyle {
    float size = 14.0f;  ///< px, em size
    FontStyle fontStyle = FontStyle::Normal;
    TextAnchor alignment = TextAnchor::UpperLeft;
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

/// The glyph side of text: shapes it with the interface's faces (advances and kerning), measures
/// lines and places their glyphs in a box. Lines are taken as they are given, broken only at
/// "\n". Deciding the lines — wrapping at spaces, splitting a word too long for its box, dropping
/// lines below it, best fit — is the interface's WidgetTextLayout, which measures through this
/// class (by way of the painter), so there is one answer to "what fits" and it is the one drawn.
/// Without a font face, every character measures 0.55 em and lines 1.2 em, so layout still comes
/// out sensible.
class TextLayout {
public:
    explicit TextLayout(const FontLibrary& fonts) : fonts_(fonts) {}

    /// Width of the widest line.
    float MeasureWidth(std::string_view utf8, float size, FontStyle style = FontStyle::Normal) const;
    /// Width of the widest line and height of the block, from the first line's ascent to the
    /// last one's descent.
    glm::vec2 MeasureBlock(std::string_view utf8, const TextStyle& style) const;
    /// Baseline to baseline.
    float LineHeight(float size, FontStyle style = FontStyle::Normal) const;
    /// Glyphs placed in `box` (y up) by the style's alignment. With `snap`, baselines and line
    /// starts fall on whole units (crisp when units are screen pixels).
    TextBlock Layout(std::string_view utf8, const Rect& box, const TextStyle& style, bool snap = true) const;
    /// The same into `into`, whose storage is reused: a painter drawing the same texts every frame
    /// allocates nothing once its buffers have grown to them.
    void Layout(std::string_view utf8, const Rect& box, const TextStyle& style, bool snap, TextBlock& into) const;

private:
    struct Line {
        std::size_t begin;
        std::size_t end;  // one past the last glyph shown
        float width;
    };
    // Code points with the advance each adds (kerning with the one before folded in).
    struct Shaped {
        const Font* font = nullptr;
        float size = 0.0f;
        std::u32string text;
        std::vector<int> glyphs;
        std::vector<float> advances;
        float ascent = 0.0f;
        float descent = 0.0f;
        float lineHeight = 0.0f;
    };

    // Fill the scratch below; the interface is drawn on one thread.
    void Shape(std::string_view utf8, float size, FontStyle style) const;
    void Lines() const;
    float BlockHeight(std::size_t lines, float lineSpacing) const;

    const FontLibrary& fonts_;
    mutable Shaped shaped_;
    mutable std::vector<Line> lines_;
};

}  // namespace engine

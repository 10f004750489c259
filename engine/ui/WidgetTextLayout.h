#pragma once

#include "engine/core/Rect.h"
#include "engine/core/TextAnchor.h"

#include <glm/vec2.hpp>

#include <string>
#include <string_view>
#include <vector>

namespace engine {

class WidgetPainter;

/// Decides the lines of a widget's text and places them in its rectangle, measuring with the
/// painter (the same measurement that draws it). Lines break at '\n' and, when wrapping, at
/// spaces; a word wider than the rectangle is broken between characters so nothing runs out of the
/// box; best fit and truncation are decided here too. Each line then goes to the painter on its
/// own — on screen the renderer's TextLayout shapes it and places its glyphs, breaking nothing.
class WidgetTextLayout {
public:
    struct Settings {
        float fontSize = 14.0f;
        bool bold = false;
        TextAnchor alignment = TextAnchor::UpperLeft;
        bool wrap = true;         ///< else lines only break at '\n' and may run past the sides
        bool truncate = true;     ///< drop lines below the rectangle (the first line always stays)
        float lineSpacing = 1.0f; ///< × the font's line height
        bool bestFit = false;     ///< choose the largest whole size in [minSize, maxSize] that fits
        int minSize = 10;
        int maxSize = 40;

        bool operator==(const Settings&) const = default;
    };

    struct Line {
        std::string_view text;    ///< a piece of the owning Result's source()
        glm::vec2 topLeft{0.0f};  ///< local units
        float width = 0.0f;
    };

    /// A layout owns one copy of the text it was made from; its lines are pieces of that copy, so
    /// laying out again into the same Result reuses its storage (see Arrange). Copies and moves
    /// point the lines at their own copy.
    class Result {
    public:
        float fontSize = 0.0f;    ///< the size used (best fit may change it)
        float lineHeight = 0.0f;  ///< line box height × line spacing
        std::vector<Line> lines;  ///< made by Arrange; a line put here by hand must view source()
        glm::vec2 caret{0.0f};    ///< top of the insertion point after the last character

        Result() = default;
        Result(const Result& other);
        Result(Result&& other) noexcept;
        Result& operator=(const Result& other);
        Result& operator=(Result&& other) noexcept;

        /// The text this layout was made from.
        std::string_view source() const { return source_; }

    private:
        friend class WidgetTextLayout;

        // Re-points the lines, which point into a source that started at `from`, at source_.
        void Rebase(const char* from);

        std::string source_;
    };

    static Result Arrange(std::string_view text, const Rect& rect, const Settings& settings, WidgetPainter& painter);

    /// Lays `text` out into `into`, reusing its storage: once a Result has held a text of some
    /// length, laying out any text no longer than that allocates nothing. What was in `into`
    /// before does not affect the layout.
    static void Arrange(std::string_view text, const Rect& rect, const Settings& settings, WidgetPainter& painter,
                        Result& into);

    /// The lines of `text` at `size`, broken to fit `width` (no width limit when `wrap` is false).
    static std::vector<std::string> BreakLines(std::string_view text, float width, float size, bool bold, bool wrap,
                                               WidgetPainter& painter);

private:
    // BreakLines into `lines` (cleared first): the pieces are views of `text`, only `text` of
    // each Line is set.
    static void BreakInto(std::string_view text, float width, float size, bool bold, bool wrap, WidgetPainter& painter,
                          std::vector<Line>& lines);
};

}  // namespace engine

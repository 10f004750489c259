/*
 * Draws a text widget: its public fields are packed into layout settings, the layout is reused or
 * redone, and then the lines and the optional caret are painted in the element's local units.
 * Paint goes through LayoutFor, which keeps the last result, while Arrange lays out afresh and
 * leaves that stored result alone. Both take their settings from LayoutSettings, so a new field
 * that affects layout must be carried over there to have an effect.
 */
#include "engine/ui/Text.h"

#include "engine/ui/WidgetPainter.h"

#include <algorithm>

namespace engine {

namespace {

constexpr float kCaretWidthPerSize = 0.08f;  ///< caret width in units of font size
constexpr float kMinCaretWidth = 2.0f;       ///< canvas units

}  // namespace

Text::Text() { colour = {0.0f, 0.0f, 0.0f, 1.0f}; }

WidgetTextLayout::Settings Text::LayoutSettings() const {
    WidgetTextLayout::Settings s;
    s.fontSize = static_cast<float>(fontSize);
    s.bold = bold;
    s.alignment = alignment;
    s.wrap = horizontalOverflow == HorizontalWrapMode::Wrap;
    s.truncate = verticalOverflow == VerticalWrapMode::Truncate;
    s.lineSpacing = lineSpacing;
    s.bestFit = resizeTextForBestFit;
    s.minSize = resizeTextMinSize;
    s.maxSize = resizeTextMaxSize;
    return s;
}

WidgetTextLayout::Result Text::Arrange(WidgetPainter& painter) const {
    return WidgetTextLayout::Arrange(text, rectTransform().rect(), LayoutSettings(), painter);
}

const WidgetTextLayout::Result& Text::LayoutFor(const Rect& rect, WidgetPainter& painter) {
    const WidgetTextLayout::Settings settings = LayoutSettings();
    const void* measurement = painter.measurementKey();
    LaidOut& last = laidOut_;
    // Colour, alpha and caret are not compared because they are applied while drawing, so a fading
    // text keeps its layout.
    if (!last.valid || last.measurement != measurement || !(last.settings == settings) ||
        last.result.source() != text || last.rect.x != rect.x || last.rect.y != rect.y ||
        last.rect.width != rect.width || last.rect.height != rect.height) {
        WidgetTextLayout::Arrange(text, rect, settings, painter, last.result);
        last.rect = rect;
        last.settings = settings;
        last.measurement = measurement;
        last.valid = true;
    }
    return last.result;
}

void Text::Paint(WidgetPainter& painter, const UiElement& element) {
    const glm::vec4 c = DrawColour(element.alpha);
    // Leaves before the layout step, so a fully transparent text costs no measuring.
    if (c.a <= 0.0f) return;
    const WidgetTextLayout::Result& layout = LayoutFor(element.rect, painter);
    for (const WidgetTextLayout::Line& line : layout.lines)
        if (!line.text.empty()) painter.DrawText(element.toScreen, line.topLeft, line.text, layout.fontSize, c, bold);
    if (caret) {
        // At size 14 the proportional width is 1.12, so the minimum of 2 applies; at size 40 it is
        // 3.2.
        const float width = std::max(kMinCaretWidth, layout.fontSize * kCaretWidthPerSize);
        // Without a line height from the layout, the font size keeps the caret visible.
        const float height = layout.lineHeight > 0.0f ? layout.lineHeight : layout.fontSize;
        painter.FillRoundedRect(element.toScreen, {{layout.caret.x, layout.caret.y - height}, {width, height}}, 0.0f, c);
    }
}

}  // namespace engine

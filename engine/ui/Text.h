#pragma once

#include "engine/ui/Graphic.h"
#include "engine/ui/WidgetTextLayout.h"

#include <string>

namespace engine {

/// A text widget: what it says, how big, and how it sits in its rectangle. Layout (wrapping,
/// alignment, best fit) is done with the painter's own measurement when it is drawn.
class Text : public Graphic {
public:
    enum class HorizontalWrapMode { Wrap, Overflow };
    enum class VerticalWrapMode { Truncate, Overflow };

    std::string text;
    int fontSize = 14;  ///< canvas units (pixels at the 1920×1080 reference resolution)
    TextAnchor alignment = TextAnchor::UpperLeft;
    bool bold = false;
    float lineSpacing = 1.0f;
    HorizontalWrapMode horizontalOverflow = HorizontalWrapMode::Wrap;
    VerticalWrapMode verticalOverflow = VerticalWrapMode::Truncate;
    /// Best fit: the largest whole size from resizeTextMinSize to resizeTextMaxSize that fits the
    /// rectangle (fontSize is then not used).
    bool resizeTextForBestFit = false;
    int resizeTextMinSize = 10;
    int resizeTextMaxSize = 40;
    /// Draw an insertion mark after the last character (set by the input field that has focus).
    bool caret = false;

    Text();

    WidgetTextLayout::Settings LayoutSettings() const;
    /// The layout in this widget's current rectangle.
    WidgetTextLayout::Result Arrange(WidgetPainter& painter) const;

    void Paint(WidgetPainter& painter, const UiElement& element) override;

private:
    // The last layout painted and what it was made from. Laying out is the dearest part of the
    // interface frame (best fit measures the text at many sizes) and most texts stay the same for
    // many frames, so it is redone only when the text, its box, its settings or the measuring
    // painter change. The text it was made from is the result's source(); redoing it reuses the
    // result's storage, so a clock whose digits change lays out without allocating.
    struct LaidOut {
        bool valid = false;
        Rect rect;
        WidgetTextLayout::Settings settings;
        const void* measurement = nullptr;
        WidgetTextLayout::Result result;
    };
    const WidgetTextLayout::Result& LayoutFor(const Rect& rect, WidgetPainter& painter);

    LaidOut laidOut_;
};

}  // namespace engine

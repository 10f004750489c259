#pragma once

#include "engine/ui/Graphic.h"

#include <string>

namespace engine {

/// A picture (or a plain panel when `sprite` is empty) over the widget's rectangle, tinted by
/// `colour`. The renderer resolves sprite names to pictures; the kit's icons are procedural.
/// Filled images show part of themselves: a bar (Horizontal, Vertical) or a pie (Radial360) —
/// countdowns and progress rings.
class Image : public Graphic {
public:
    enum class Type { Simple, Filled };
    enum class FillMethod { Horizontal, Vertical, Radial360 };
    /// Where the fill starts. Horizontal: 0 left, 1 right; Vertical: 0 bottom, 1 top;
    /// Radial360: 0 bottom, 1 right, 2 top, 3 left.
    using FillOrigin = int;

    std::string sprite;
    Type type = Type::Simple;
    FillMethod fillMethod = FillMethod::Radial360;
    float fillAmount = 1.0f;  ///< 0 … 1
    FillOrigin fillOrigin = 0;
    bool fillClockwise = true;
    /// Keep the picture's proportions inside the rectangle. The toolkit does not know picture
    /// sizes, so this keeps it square (every icon of the kit is square).
    bool preserveAspect = false;
    float cornerRadius = 0.0f;  ///< local units; plain panels only

    void Paint(WidgetPainter& painter, const UiElement& element) override;
};

}  // namespace engine

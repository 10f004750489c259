/*
 * Paints an image as a radial fill, a sprite, or a rounded panel when no sprite is named. Paint
 * settles colour and rectangle first, and a bar fill then trims the rectangle and uv before
 * drawing.
 */
#include "engine/ui/Image.h"

#include "engine/ui/WidgetPainter.h"

#include <algorithm>

namespace engine {

namespace {

// The largest centred square: 100 × 40 becomes 40 × 40, inset by 30 on the left and right.
Rect Square(const Rect& r) {
    const float side = std::min(r.width, r.height);
    const glm::vec2 size(side);
    return {r.center() - size * 0.5f, size};
}

// Angles run clockwise from the top; an unknown origin starts at the bottom.
float RadialStartDegrees(int origin) {
    switch (origin) {
        case 1: return 90.0f;   // right
        case 2: return 0.0f;    // top
        case 3: return 270.0f;  // left
        default: return 180.0f; // bottom
    }
}

}  // namespace

void Image::Paint(WidgetPainter& painter, const UiElement& element) {
    const glm::vec4 c = DrawColour(element.alpha);
    if (c.a <= 0.0f) return;
    Rect r = preserveAspect ? Square(element.rect) : element.rect;
    Rect uv{glm::vec2(0.0f), glm::vec2(1.0f)};
    const float amount = std::clamp(fillAmount, 0.0f, 1.0f);

    if (type == Type::Filled) {
        if (amount <= 0.0f) return;
        if (fillMethod == FillMethod::Radial360) {
            painter.DrawRadialFill(element.toScreen, r, sprite, c, amount, RadialStartDegrees(fillOrigin), fillClockwise);
            return;
        }
        // A bar: the shown part of the rectangle and of the picture shrink together.
        const int axis = fillMethod == FillMethod::Horizontal ? 0 : 1;
        const bool fromFar = fillOrigin == 1;
        glm::vec2 min = r.min(), size = r.size(), uvMin(0.0f), uvSize(1.0f);
        const float full = size[axis];
        size[axis] = full * amount;
        uvSize[axis] = amount;
        if (fromFar) {
            // Keeps the far edge in place: width 200 at amount 0.25 leaves 50, shifted by 150,
            // with uv from 0.75 to 1.
            min[axis] += full - size[axis];
            uvMin[axis] = 1.0f - amount;
        }
        r = Rect(min, size);
        uv = Rect(uvMin, uvSize);
    }
    if (sprite.empty())
        painter.FillRoundedRect(element.toScreen, r, cornerRadius, c);
    else
        painter.DrawSprite(element.toScreen, r, sprite, c, uv);
}

}  // namespace engine

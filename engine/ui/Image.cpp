#include "engine/ui/Image.h"

#include "engine/ui/WidgetPainter.h"

#include <algorithm>

namespace engine {

namespace {

UiRect Square(const UiRect& r) {
    const float side = std::min(r.size.x, r.size.y);
    const glm::vec2 size(side);
    return {r.center() - size * 0.5f, size};
}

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
    UiRect r = preserveAspect ? Square(element.rect) : element.rect;
    UiRect uv{glm::vec2(0.0f), glm::vec2(1.0f)};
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
        const float full = r.size[axis];
        r.size[axis] = full * amount;
        uv.size[axis] = amount;
        if (fromFar) {
            r.min[axis] += full - r.size[axis];
            uv.min[axis] = 1.0f - amount;
        }
    }
    if (sprite.empty())
        painter.FillRoundedRect(element.toScreen, r, cornerRadius, c);
    else
        painter.DrawSprite(element.toScreen, r, sprite, c, uv);
}

}  // namespace engine

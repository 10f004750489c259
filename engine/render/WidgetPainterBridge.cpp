#include "engine/render/WidgetPainterBridge.h"

#include <cmath>

namespace engine {

namespace {

FontStyle StyleOf(bool bold) {
    return bold ? FontStyle::Bold : FontStyle::Normal;
}

// The scale of a map that only scales (equally on both axes, > 0) and moves; 0 for anything else.
float UprightScale(const glm::mat3& m) {
    const float s = m[0][0];
    if (!(s > 0.0f) || m[0][1] != 0.0f || m[1][0] != 0.0f) return 0.0f;
    return std::abs(m[1][1] - s) <= s * 1e-6f ? s : 0.0f;
}

}  // namespace

void WidgetPainterBridge::EndFrame() {
    painter_.SetTransform(glm::mat3(1.0f));
}

void WidgetPainterBridge::FillRoundedRect(const glm::mat3& toScreen, const Rect& rect, float cornerRadius,
                                          const glm::vec4& colour) {
    painter_.SetTransform(toScreen);
    ShapeStyle style;
    style.cornerRadius = cornerRadius;
    painter_.DrawRect(rect, colour, style);
}

void WidgetPainterBridge::DrawSprite(const glm::mat3& toScreen, const Rect& rect, std::string_view sprite,
                                     const glm::vec4& tint, const Rect& uv) {
    painter_.SetTransform(toScreen);
    painter_.DrawSprite(rect, sprite, tint, ShapeStyle{}, uv);
}

void WidgetPainterBridge::DrawRadialFill(const glm::mat3& toScreen, const Rect& rect, std::string_view sprite,
                                         const glm::vec4& tint, float amount, float startDegrees,
                                         bool clockwise) {
    painter_.SetTransform(toScreen);
    ShapeStyle style;
    // The toolkit counts clockwise from the rectangle's up, the painter counter-clockwise from its
    // right: up is 90 there.
    style.radial = {amount, 90.0f - startDegrees, clockwise};
    painter_.DrawSprite(rect, sprite, tint, style);
}

void WidgetPainterBridge::DrawText(const glm::mat3& toScreen, glm::vec2 topLeft, std::string_view line,
                                   float size, const glm::vec4& colour, bool bold) {
    TextStyle style;
    style.size = size;
    style.fontStyle = StyleOf(bold);
    style.alignment = TextAnchor::UpperLeft;
    style.color = colour;
    const glm::vec2 box(painter_.MeasureText(line, size, style.fontStyle),
                        painter_.LineHeight(size, style.fontStyle));
    const Rect local({topLeft.x, topLeft.y - box.y}, box);
    if (const float scale = UprightScale(toScreen); scale > 0.0f) {
        // Advances grow in proportion to the size, so the line measured in canvas units is the
        // line drawn in pixels.
        style.size = size * scale;
        painter_.SetTransform(glm::mat3(1.0f));
        painter_.DrawText(
            line, Rect(glm::vec2(toScreen * glm::vec3(local.min(), 1.0f)), local.size() * scale), style);
        return;
    }
    painter_.SetTransform(toScreen);
    painter_.DrawText(line, local, style);
}

glm::vec2 WidgetPainterBridge::MeasureText(std::string_view line, float size, bool bold) {
    return {painter_.MeasureText(line, size, StyleOf(bold)), painter_.LineHeight(size, StyleOf(bold))};
}

}  // namespace engine

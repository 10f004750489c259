#pragma once

#include "engine/render/UiPainter.h"
#include "engine/ui/WidgetPainter.h"

namespace engine {

/// The interface toolkit drawn by the renderer: each WidgetPainter call becomes UiPainter calls
/// under the widget's map to the screen. The render system paints every canvas through one of
/// these after the 3D cameras, over the GL painter with a screen and over the null painter
/// without one — which measures text with the same fonts, so wrapping and best fit come out the
/// same in a headless run as on screen.
///
/// Text lines whose map is upright and unmirrored with one scale on both axes (every canvas of
/// the game) are drawn in screen pixels at the scaled size, so their baselines fall on whole
/// pixels and stay crisp; rotated or mirrored text is drawn through the map as it is.
class WidgetPainterBridge final : public WidgetPainter {
public:
    explicit WidgetPainterBridge(UiPainter& painter) : painter_(painter) {}

    /// Leaves the painter's transform as it found it (identity), for whatever draws next.
    void EndFrame() override;

    void FillRoundedRect(const glm::mat3& toScreen, const Rect& rect, float cornerRadius,
                         const glm::vec4& colour) override;
    void DrawSprite(const glm::mat3& toScreen, const Rect& rect, std::string_view sprite,
                    const glm::vec4& tint, const Rect& uv) override;
    void DrawRadialFill(const glm::mat3& toScreen, const Rect& rect, std::string_view sprite,
                        const glm::vec4& tint, float amount, float startDegrees, bool clockwise) override;
    void DrawText(const glm::mat3& toScreen, glm::vec2 topLeft, std::string_view line, float size,
                  const glm::vec4& colour, bool bold) override;
    /// {width of the line, the font's line height}.
    glm::vec2 MeasureText(std::string_view line, float size, bool bold) override;
    const void* measurementKey() const override { return &painter_; }
    void PushClipRect(const Rect& screenRect) override { painter_.PushClip(screenRect); }
    void PopClipRect() override { painter_.PopClip(); }

private:
    UiPainter& painter_;
};

}  // namespace engine

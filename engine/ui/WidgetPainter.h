#pragma once

#include "engine/core/Rect.h"

#include <glm/mat3x3.hpp>
#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

#include <string_view>

namespace engine {

/// What the interface needs from whoever draws it (the renderer's WidgetPainterBridge, with or
/// without a screen; RecordingWidgetPainter in tests). The toolkit lays everything out and calls these in draw order, back to
/// front, once per frame between BeginFrame and EndFrame.
///
/// Coordinates: a widget draws in its own local units (canvas units: pixels of the 1920×1080
/// reference layout). `toScreen` maps a local point (x, y, 1) to screen pixels with the origin at
/// the bottom-left corner and y up; it carries the canvas scale and the widget's rotation and
/// mirroring, so a painter must transform the corners, not just the rectangle. Colours are
/// straight (not premultiplied) r, g, b, a in 0 … 1. Sprites are names; the painter resolves them
/// (procedural icons, pictures) and draws an unknown or empty name as the plain colour.
class WidgetPainter {
public:
    virtual ~WidgetPainter() = default;

    virtual void BeginFrame(glm::vec2 screenSize) { (void)screenSize; }
    virtual void EndFrame() {}

    /// A filled rectangle with corners rounded by `cornerRadius` local units (0 = square; clamped
    /// by the painter to half the shorter side).
    virtual void FillRoundedRect(const glm::mat3& toScreen, const Rect& rect, float cornerRadius,
                                 const glm::vec4& colour) = 0;

    /// A picture stretched over `rect`, multiplied by `tint`. `uv` is the part of the picture to
    /// show, 0 … 1 with (0, 0) at its bottom-left ({0,0},{1,1} = all of it).
    virtual void DrawSprite(const glm::mat3& toScreen, const Rect& rect, std::string_view sprite,
                            const glm::vec4& tint, const Rect& uv) = 0;

    /// A pie of the picture over `rect`: `amount` (0 … 1) of the full turn, starting at
    /// `startDegrees` measured clockwise from the rectangle's up direction, going clockwise or not.
    virtual void DrawRadialFill(const glm::mat3& toScreen, const Rect& rect, std::string_view sprite,
                                const glm::vec4& tint, float amount, float startDegrees, bool clockwise) = 0;

    /// One line of UTF-8 text, no line breaks. The line's box starts at `topLeft` and extends
    /// MeasureText(line, size, bold).y downwards (−y); the painter places the baseline in it by the
    /// font's ascent. `size` is the font size in local units; in pixels it is size × the scale of
    /// `toScreen` (a painter should rasterise at that size, not scale a bitmap).
    virtual void DrawText(const glm::mat3& toScreen, glm::vec2 topLeft, std::string_view line, float size,
                          const glm::vec4& colour, bool bold) = 0;

    /// Width of `line` and the height of one line box, in the same units as `size`. The toolkit
    /// wraps, aligns and best-fits text with it, so it must agree with DrawText.
    virtual glm::vec2 MeasureText(std::string_view line, float size, bool bold) = 0;

    /// Painters that return the same key measure every text alike, so a layout made with one holds
    /// for the other. A painter that forwards to a longer-lived one (the renderer's per-frame bridge)
    /// returns that one's key, so text laid out last frame is not laid out again.
    virtual const void* measurementKey() const { return this; }

    /// Everything drawn until the matching PopClipRect is cut to `screenRect` (screen pixels,
    /// already intersected with any enclosing clip by the toolkit).
    virtual void PushClipRect(const Rect& screenRect) = 0;
    virtual void PopClipRect() = 0;
};

}  // namespace engine

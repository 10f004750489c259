#pragma once

#include "engine/core/Rect.h"
#include "engine/render/Color.h"
#include "engine/render/FontLibrary.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteAtlas.h"
#include "engine/render/TextLayout.h"

#include <glm/glm.hpp>
#include <glm/mat3x3.hpp>

#include <string_view>
#include <vector>

namespace engine {

class RenderTexture;

/// Part of a shape shown as a pie slice (timers, cool-down rings), in the shape's own frame.
struct RadialFill {
    float amount = 1.0f;          ///< 0..1 of the full turn; 1 (or more) shows everything
    float originDegrees = 90.0f;  ///< where the slice starts, counter-clockwise from right: 90 = top
    bool clockwise = true;
};

/// How a rectangle's shape is cut. Lengths are in the units of the rectangle (see SetTransform).
struct ShapeStyle {
    float cornerRadius = 0.0f;  ///< half the shorter side makes a pill or a circle
    float outline = 0.0f;       ///< 0 fills the shape, more draws only a border this thick
    float softness = 0.0f;      ///< blur at the edge, for shadows and glows
    RadialFill radial;
};

/// The 2D drawing surface of the interface. Screen space is pixels with the origin at the
/// bottom-left and y up (as Camera screen points and Screen.safeArea). Rectangles and text boxes
/// are given in local units and mapped to the screen by the current transform (identity: local
/// units are screen pixels), so rotated, scaled and mirrored widgets draw exactly; edges stay one
/// screen pixel soft whatever the scale. Calls are drawn in order, later over earlier.
///
/// Two implementations: the GL painter batches everything into a few draw calls per frame; the
/// null painter of a headless run draws nothing. Both measure text the same way, so the
/// interface's layout and best fit (WidgetTextLayout, measuring through WidgetPainterBridge) give
/// the same answers with and without a screen.
///
/// The render system calls Begin/End around each overlay pass; draw calls are valid in between.
class UiPainter {
public:
    explicit UiPainter(const FontLibrary& fonts = FontLibrary::shared(), SpriteAtlas& sprites = SpriteAtlas::shared());
    virtual ~UiPainter();
    UiPainter(const UiPainter&) = delete;
    UiPainter& operator=(const UiPainter&) = delete;

    void Begin(int width, int height);
    /// Flushes. A clip left pushed is reported and dropped.
    void End();
    glm::ivec2 canvasSize() const { return canvas_; }

    // ---- text measurement -----------------------------------------------------------------
    const TextLayout& text() const { return layout_; }
    float MeasureText(std::string_view utf8, float size, FontStyle style = FontStyle::Normal) const {
        return layout_.MeasureWidth(utf8, size, style);
    }
    glm::vec2 MeasureTextBlock(std::string_view utf8, const TextStyle& style) const {
        return layout_.MeasureBlock(utf8, style);
    }
    float LineHeight(float size, FontStyle style = FontStyle::Normal) const { return layout_.LineHeight(size, style); }

    SpriteAtlas& sprites() const { return sprites_; }

    // ---- drawing --------------------------------------------------------------------------
    virtual void DrawRect(const Rect& rect, const glm::vec4& color, const ShapeStyle& style = {}) = 0;
    /// The part `uv` of the sprite (0..1, (0,0) its bottom-left) stretched over `rect`,
    /// multiplied by `tint`.
    virtual void DrawSprite(const Rect& rect, const Sprite& sprite, const glm::vec4& tint = Color::white,
                            const ShapeStyle& style = {}, const Rect& uv = Rect(0, 0, 1, 1)) = 0;
    /// By name; a name with no sprite (or an empty one) draws the plain tint.
    void DrawSprite(const Rect& rect, std::string_view spriteName, const glm::vec4& tint = Color::white,
                    const ShapeStyle& style = {}, const Rect& uv = Rect(0, 0, 1, 1));
    /// What a camera drew into `texture` (a mirror, the rear view).
    virtual void DrawTexture(const Rect& rect, const RenderTexture& texture, const glm::vec4& tint = Color::white,
                             const ShapeStyle& style = {}) = 0;
    /// Laid out in `box` by TextLayout (lines break at "\n" only); colour from the style.
    virtual void DrawText(std::string_view utf8, const Rect& box, const TextStyle& style) = 0;

    // ---- transform ------------------------------------------------------------------------
    /// Local units to screen pixels for later draws (an affine map: glm::mat3 acting on (x, y, 1)).
    /// Begin resets it to identity.
    void SetTransform(const glm::mat3& localToScreen) { transform_ = localToScreen; }
    const glm::mat3& transform() const { return transform_; }

    // ---- clipping -------------------------------------------------------------------------
    /// Later draws show only inside `rect` (screen pixels, whatever the transform) and inside
    /// every clip pushed before.
    void PushClip(const Rect& rect);
    /// A pop without a push is reported and ignored.
    void PopClip();
    /// The clip in force (the whole canvas when none is pushed).
    Rect currentClip() const;

protected:
    virtual void OnBegin() {}
    virtual void OnEnd() {}
    virtual void OnClipChanged(const Rect& clip) { (void)clip; }

    const FontLibrary& fonts_;

private:
    SpriteAtlas& sprites_;
    TextLayout layout_;
    glm::ivec2 canvas_{0};
    glm::mat3 transform_{1.0f};
    std::vector<Rect> clips_;
};

}  // namespace engine

#pragma once

#include "engine/render/GlShader.h"
#include "engine/render/GlyphAtlas.h"
#include "engine/render/UiPainter.h"

#include <epoxy/gl.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace engine {

class GlRenderTextureCache;

/// The interface painter on GL: every call becomes a quad in one vertex stream, uploaded once a
/// frame and drawn in batches of one kind (glyph, plain shape, pictured shape, radial slice), one
/// picture and one clip; each kind has a program of its own. A quad joins an earlier batch like it
/// when nothing painted since overlaps it, so the picture is the painting order's while panels and
/// their labels take two draws, not two per panel. Draws into whatever framebuffer is bound at
/// Begin.
class GlUiPainter final : public UiPainter {
public:
    static std::unique_ptr<GlUiPainter> Create(const GlRenderTextureCache& renderTextures, std::string& error,
                                               const FontLibrary& fonts = FontLibrary::shared(),
                                               SpriteAtlas& sprites = SpriteAtlas::shared());
    ~GlUiPainter() override;

    void DrawRect(const Rect& rect, const glm::vec4& color, const ShapeStyle& style) override;
    using UiPainter::DrawSprite;
    void DrawSprite(const Rect& rect, const Sprite& sprite, const glm::vec4& tint, const ShapeStyle& style,
                    const Rect& uv) override;
    void DrawTexture(const Rect& rect, const RenderTexture& texture, const glm::vec4& tint,
                     const ShapeStyle& style) override;
    void DrawText(std::string_view utf8, const Rect& box, const TextStyle& style) override;

    /// Draw calls issued in the last Begin..End.
    int batchesLastFrame() const { return batchesLastFrame_; }

protected:
    void OnBegin() override;
    void OnEnd() override;
    void OnClipChanged(const Rect& clip) override;

private:
    struct Vertex {
        glm::vec2 position;
        glm::vec2 uv;
        glm::vec4 color;
        glm::vec2 local;
        glm::vec4 shape;   // half size, corner radius
        glm::vec4 style;   // outline, softness, slice wider than half a turn
        glm::vec4 radial;  // normals of the slice's start and end half-planes
    };
    /// Each kind is drawn by its own program.
    enum class Kind : uint8_t { Glyph, Shape, Image, Radial };
    static constexpr int kKindCount = 4;
    /// The scissor rectangle in force, in framebuffer pixels.
    struct Scissor {
        bool on = false;
        GLint x = 0, y = 0, width = 0, height = 0;
        bool operator==(const Scissor&) const = default;
    };
    /// Quads drawn with one call, in the order they were queued.
    struct Batch {
        Kind kind;
        GLuint image;  // 0 for the kinds that sample no picture
        Scissor clip;
        glm::vec2 min, max;  // what its quads cover, in canvas pixels
        uint32_t quads;
        uint32_t firstIndex = 0;  // in the frame's index list, set when drawn
        uint32_t listed = 0;      // quads put in that list so far
    };

    GlUiPainter(const GlRenderTextureCache& renderTextures, const FontLibrary& fonts, SpriteAtlas& sprites);

    /// `uvTopLeft`/`uvBottomRight`: texture coordinates at the rectangle's top-left and
    /// bottom-right corners. `image` 0 draws the plain colour; glyphs sample the glyph page.
    void Quad(const Rect& rect, glm::vec2 uvTopLeft, glm::vec2 uvBottomRight, const glm::vec4& color, GLuint image,
              bool glyph, const ShapeStyle& style);
    /// Puts a quad of `kind` covering [min, max] into the latest batch that draws like it, unless
    /// a batch queued after that one overlaps the quad; else starts a batch.
    void Append(Kind kind, GLuint image, glm::vec2 min, glm::vec2 max);
    /// Local units per screen pixel under the current transform.
    float UnitsPerPixel() const;
    /// Draws everything queued since the last flush.
    void Flush();
    void UploadGlyphs();
    void ApplyScissor(const Scissor& clip);
    GLuint SpritePage(int page);

    const GlRenderTextureCache& renderTextures_;
    TextBlock block_;  // DrawText's, kept so that drawing text allocates nothing
    std::unique_ptr<GlShader> programs_[kKindCount];
    GLuint vao_ = 0;
    GLuint vertexBuffer_ = 0;
    GLuint indexBuffer_ = 0;
    GLuint glyphTexture_ = 0;
    GLuint whiteTexture_ = 0;
    std::vector<GLuint> pageTextures_;
    std::vector<uint64_t> pageVersions_;
    GlyphAtlas glyphs_;
    std::vector<Vertex> vertices_;
    std::vector<Batch> batches_;      // in drawing order
    std::vector<uint32_t> quadBatch_;  // each queued quad's batch
    std::vector<uint32_t> indices_;    // the quads' triangles, batch after batch
    Scissor clip_;                // for quads queued from now on
    Scissor appliedClip_;         // what GL has
    int drawCalls_ = 0;
    int batchesLastFrame_ = 0;
};

}  // namespace engine

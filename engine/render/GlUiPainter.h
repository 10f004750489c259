#pragma once

#include "engine/render/GlShader.h"
#include "engine/render/GlyphAtlas.h"
#include "engine/render/UiPainter.h"

#include <epoxy/gl.h>

#include <memory>
#include <string>
#include <vector>

namespace engine {

class GlRenderTextureCache;

/// The interface painter on GL: every call becomes a quad in one vertex stream, drawn in as few
/// batches as the pictures allow (a batch ends when the image texture or the clip changes;
/// colours and glyphs never end one). Draws into whatever framebuffer is bound at Begin.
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
        glm::vec4 shape;   // half size, corner radius, mode
        glm::vec4 style;   // outline, softness
        glm::vec4 radial;  // amount, start (rad), direction, on
    };
    enum Mode { kColor = 0, kImage = 1, kGlyph = 2 };

    GlUiPainter(const GlRenderTextureCache& renderTextures, const FontLibrary& fonts, SpriteAtlas& sprites);

    /// `uvTopLeft`/`uvBottomRight`: texture coordinates at the rectangle's top-left and
    /// bottom-right corners.
    void Quad(const Rect& rect, glm::vec2 uvTopLeft, glm::vec2 uvBottomRight, const glm::vec4& color, Mode mode,
              const ShapeStyle& style);
    /// Local units per screen pixel under the current transform.
    float UnitsPerPixel() const;
    void UseImage(GLuint texture);
    void Flush();
    void UploadGlyphs();
    GLuint SpritePage(int page);

    const GlRenderTextureCache& renderTextures_;
    TextBlock block_;  // DrawText's, kept so that drawing text allocates nothing
    std::unique_ptr<GlShader> shader_;
    GLuint vao_ = 0;
    GLuint vertexBuffer_ = 0;
    GLuint indexBuffer_ = 0;
    std::size_t indexCapacity_ = 0;  // quads the index buffer covers
    GLuint glyphTexture_ = 0;
    GLuint whiteTexture_ = 0;
    std::vector<GLuint> pageTextures_;
    std::vector<uint64_t> pageVersions_;
    GlyphAtlas glyphs_;
    std::vector<Vertex> vertices_;
    GLuint currentImage_ = 0;
    bool batchUsesImage_ = false;  // a quad of the batch samples currentImage_
    int batches_ = 0;
    int batchesLastFrame_ = 0;
};

}  // namespace engine

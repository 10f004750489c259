#include "engine/render/GlUiPainter.h"

#include "engine/render/Font.h"
#include "engine/render/GlRenderTextureCache.h"
#include "engine/render/GlShaderSources.h"
#include "engine/render/RenderTexture.h"

#include <glm/gtc/constants.hpp>

#include <algorithm>
#include <cmath>
#include <limits>

namespace engine {

namespace {

// Below half a step of an 8-bit channel a blended quad cannot change any pixel, however large it
// is: a panel faded out towards zero but never quite reaching it would otherwise cost a full-screen
// blend every frame.
constexpr float kInvisibleAlpha = 0.5f / 255.0f;

GLuint MakeTexture(GLint internalFormat, int w, int h, GLenum format, const void* data) {
    GLuint t = 0;
    glGenTextures(1, &t);
    glBindTexture(GL_TEXTURE_2D, t);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, internalFormat, w, h, 0, format, GL_UNSIGNED_BYTE, data);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    return t;
}

}  // namespace

GlUiPainter::GlUiPainter(const GlRenderTextureCache& renderTextures, const FontLibrary& fonts, SpriteAtlas& sprites)
    : UiPainter(fonts, sprites), renderTextures_(renderTextures) {}

std::unique_ptr<GlUiPainter> GlUiPainter::Create(const GlRenderTextureCache& renderTextures, std::string& error,
                                                 const FontLibrary& fonts, SpriteAtlas& sprites) {
    std::unique_ptr<GlUiPainter> p(new GlUiPainter(renderTextures, fonts, sprites));
    struct Program {
        Kind kind;
        const char* name;
        const char* defines;
    };
    const Program programs[kKindCount] = {
        {Kind::Glyph, "ui glyphs", "#define UI_GLYPH\n"},
        {Kind::Shape, "ui shapes", "#define UI_SHAPE\n"},
        {Kind::Image, "ui images", "#define UI_SHAPE\n#define UI_IMAGE\n"},
        {Kind::Radial, "ui radial fills", "#define UI_SHAPE\n#define UI_IMAGE\n#define UI_RADIAL\n"},
    };
    for (const Program& program : programs) {
        auto& shader = p->programs_[static_cast<int>(program.kind)];
        shader = GlShader::Build(program.name, GlShaderSources::uiVertex, GlShaderSources::uiFragment, error,
                                 program.defines);
        if (!shader) return nullptr;
        shader->Use();
        glUniform1i(shader->Uniform("uImage"), 0);
        glUniform1i(shader->Uniform("uGlyphs"), 1);
    }
    glUseProgram(0);
    glGenVertexArrays(1, &p->vao_);
    glGenBuffers(1, &p->vertexBuffer_);
    glGenBuffers(1, &p->indexBuffer_);
    glBindVertexArray(p->vao_);
    glBindBuffer(GL_ARRAY_BUFFER, p->vertexBuffer_);
    const auto stride = static_cast<GLsizei>(sizeof(Vertex));
    auto attribute = [&](GLuint index, GLint count, std::size_t offset) {
        glEnableVertexAttribArray(index);
        glVertexAttribPointer(index, count, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offset));
    };
    attribute(0, 2, offsetof(Vertex, position));
    attribute(1, 2, offsetof(Vertex, uv));
    attribute(2, 4, offsetof(Vertex, color));
    attribute(3, 2, offsetof(Vertex, local));
    attribute(4, 4, offsetof(Vertex, shape));
    attribute(5, 4, offsetof(Vertex, style));
    attribute(6, 4, offsetof(Vertex, radial));
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, p->indexBuffer_);
    glBindVertexArray(0);
    const uint8_t white[4] = {255, 255, 255, 255};
    p->whiteTexture_ = MakeTexture(GL_RGBA8, 1, 1, GL_RGBA, white);
    p->glyphTexture_ = MakeTexture(GL_R8, GlyphAtlas::kPageSize, GlyphAtlas::kPageSize, GL_RED, p->glyphs_.pixels().data());
    p->glyphs_.TakeDirtyRows();
    return p;
}

GlUiPainter::~GlUiPainter() {
    glDeleteVertexArrays(1, &vao_);
    glDeleteBuffers(1, &vertexBuffer_);
    glDeleteBuffers(1, &indexBuffer_);
    glDeleteTextures(1, &glyphTexture_);
    glDeleteTextures(1, &whiteTexture_);
    if (!pageTextures_.empty()) glDeleteTextures(static_cast<GLsizei>(pageTextures_.size()), pageTextures_.data());
}

void GlUiPainter::OnBegin() {
    vertices_.clear();
    batches_.clear();
    quadBatch_.clear();
    drawCalls_ = 0;
    clip_ = appliedClip_ = Scissor{};
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glDisable(GL_SCISSOR_TEST);
    glEnable(GL_BLEND);
    // Colour blends over; alpha accumulates coverage, so a screenshot of the interface alone is
    // meaningful too.
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glViewport(0, 0, canvasSize().x, canvasSize().y);
    const glm::vec2 canvas(canvasSize());
    for (const auto& program : programs_) {
        program->Use();
        glUniform2f(program->Uniform("uCanvas"), canvas.x, canvas.y);
    }
}

void GlUiPainter::OnEnd() {
    Flush();
    glDisable(GL_BLEND);
    glDisable(GL_SCISSOR_TEST);
    batchesLastFrame_ = drawCalls_;
}

void GlUiPainter::OnClipChanged(const Rect& clip) {
    // Quads queued before keep the clip they were queued under: the next quad starts a batch.
    const GLint x = static_cast<GLint>(std::floor(clip.x)), y = static_cast<GLint>(std::floor(clip.y));
    clip_ = {true, x, y, std::max(0, static_cast<GLint>(std::ceil(clip.xMax())) - x),
             std::max(0, static_cast<GLint>(std::ceil(clip.yMax())) - y)};
    // A clip of the whole canvas cuts nothing the viewport does not, so a run that a pushed and
    // popped clip interrupted goes on in the same batch.
    if (x <= 0 && y <= 0 && x + clip_.width >= canvasSize().x && y + clip_.height >= canvasSize().y) clip_ = Scissor{};
}

void GlUiPainter::Append(Kind kind, GLuint image, glm::vec2 min, glm::vec2 max) {
    // Drawn with that batch, the quad comes after its quads and before every later batch: right
    // when none of those touches it. Quads meet edge to edge without sharing a pixel, so touching
    // is not overlapping. The look back is bounded; past it a quad just starts a batch.
    constexpr std::size_t kLookBack = 32;
    for (std::size_t i = batches_.size(), looked = 0; i-- > 0 && looked < kLookBack; ++looked) {
        Batch& b = batches_[i];
        if (b.kind == kind && b.image == image && b.clip == clip_) {
            ++b.quads;
            b.min = glm::min(b.min, min);
            b.max = glm::max(b.max, max);
            quadBatch_.push_back(static_cast<uint32_t>(i));
            return;
        }
        if (min.x < b.max.x && b.min.x < max.x && min.y < b.max.y && b.min.y < max.y) break;
    }
    quadBatch_.push_back(static_cast<uint32_t>(batches_.size()));
    batches_.push_back({kind, image, clip_, min, max, 1});
}

float GlUiPainter::UnitsPerPixel() const {
    const glm::mat3& m = transform();
    const float area = std::abs(m[0][0] * m[1][1] - m[0][1] * m[1][0]);
    return area > 1e-12f ? 1.0f / std::sqrt(area) : 1.0f;
}

void GlUiPainter::Quad(const Rect& rect, glm::vec2 uvTopLeft, glm::vec2 uvBottomRight, const glm::vec4& color,
                       GLuint image, bool glyph, const ShapeStyle& style) {
    if (rect.empty() || color.a < kInvisibleAlpha) return;
    const bool radial = !glyph && style.radial.amount < 1.0f;
    // An empty slice shows nothing (a spent timer), not the sliver along its start line that a
    // pixel centre exactly on it would keep.
    if (radial && !(style.radial.amount > 0.0f)) return;
    const glm::vec2 half = rect.size() * 0.5f;
    const glm::vec2 center = rect.center();
    // Soft edges spread beyond the rectangle; the quad grows to hold them (and one pixel of
    // anti-aliasing), in local units.
    const float margin = glyph ? 0.0f : std::max(style.softness, UnitsPerPixel());
    const glm::vec4 shape(half, std::min(std::max(style.cornerRadius, 0.0f), std::min(half.x, half.y)), 0.0f);
    glm::vec4 look(std::max(style.outline, 0.0f), std::max(style.softness, 0.0f), 0.0f, 0.0f);
    glm::vec4 slice(0.0f);
    if (radial) {
        // A pixel is in the slice when it lies past the start line and before the end line, in
        // the slice's direction of turn (for more than half a turn: past one or before the other).
        const float turn = style.radial.clockwise ? -1.0f : 1.0f;
        const float start = glm::radians(style.radial.originDegrees);
        const float end = start + turn * style.radial.amount * glm::two_pi<float>();
        slice = glm::vec4(-std::sin(start), std::cos(start), std::sin(end), -std::cos(end)) * turn;
        look.z = style.radial.amount > 0.5f ? 1.0f : 0.0f;
    }
    const Kind kind = glyph ? Kind::Glyph : radial ? Kind::Radial : image ? Kind::Image : Kind::Shape;
    const glm::vec2 grow = half + margin;
    const glm::vec2 uvPerUnit = (uvBottomRight - uvTopLeft) / glm::max(rect.size(), glm::vec2(1e-6f));
    const glm::mat3& toScreen = transform();
    const glm::vec2 corners[4] = {{-1, -1}, {1, -1}, {1, 1}, {-1, 1}};  // bottom-left first, y up
    glm::vec2 min(std::numeric_limits<float>::max()), max(std::numeric_limits<float>::lowest());
    for (const glm::vec2& c : corners) {
        const glm::vec2 local = c * grow;
        // uv runs down the picture while y runs up.
        const glm::vec2 fromTopLeft(local.x + half.x, half.y - local.y);
        const glm::vec2 screen = glm::vec2(toScreen * glm::vec3(center + local, 1.0f));
        vertices_.push_back({screen, uvTopLeft + fromTopLeft * uvPerUnit, color, local, shape, look, slice});
        min = glm::min(min, screen);
        max = glm::max(max, screen);
    }
    // The radial program always samples a picture; plain colour takes the white one.
    Append(kind, kind == Kind::Radial ? (image ? image : whiteTexture_) : kind == Kind::Image ? image : 0, min, max);
}

void GlUiPainter::DrawRect(const Rect& rect, const glm::vec4& color, const ShapeStyle& style) {
    Quad(rect, {0, 0}, {1, 1}, color, 0, false, style);
}

GLuint GlUiPainter::SpritePage(int page) {
    const auto index = static_cast<std::size_t>(page);
    if (index >= sprites().pageCount()) return 0;
    if (pageTextures_.size() <= index) {
        pageTextures_.resize(index + 1, 0);
        pageVersions_.resize(index + 1, 0);
    }
    const Bitmap& image = sprites().page(index);
    if (!pageTextures_[index]) {
        pageTextures_[index] = MakeTexture(GL_RGBA8, image.width(), image.height(), GL_RGBA, image.bytes().data());
        pageVersions_[index] = sprites().pageVersion(index);
    } else if (pageVersions_[index] != sprites().pageVersion(index)) {
        Flush();  // queued quads of this page were meant to show the picture they were queued with
        glBindTexture(GL_TEXTURE_2D, pageTextures_[index]);
        glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
        glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, image.width(), image.height(), GL_RGBA, GL_UNSIGNED_BYTE, image.bytes().data());
        pageVersions_[index] = sprites().pageVersion(index);
    }
    return pageTextures_[index];
}

void GlUiPainter::DrawSprite(const Rect& rect, const Sprite& sprite, const glm::vec4& tint, const ShapeStyle& style,
                             const Rect& uv) {
    const GLuint texture = SpritePage(sprite.page);
    if (!texture) return;
    // The sprite's own uv (0,0) is its bottom-left; the page keeps its top row first.
    const glm::vec2 span = sprite.uvMax - sprite.uvMin;
    const glm::vec2 topLeft(sprite.uvMin.x + uv.xMin() * span.x, sprite.uvMax.y - uv.yMax() * span.y);
    const glm::vec2 bottomRight(sprite.uvMin.x + uv.xMax() * span.x, sprite.uvMax.y - uv.yMin() * span.y);
    Quad(rect, topLeft, bottomRight, tint, texture, false, style);
}

void GlUiPainter::DrawTexture(const Rect& rect, const RenderTexture& texture, const glm::vec4& tint,
                              const ShapeStyle& style) {
    const GlFramebuffer* target = renderTextures_.Find(texture.id());
    if (!target) return;  // no camera has drawn into it yet
    // GL keeps the bottom row first: the top of the picture is at v = 1.
    Quad(rect, {0, 1}, {1, 0}, tint, target->colorTexture(), false, style);
}

void GlUiPainter::DrawText(std::string_view utf8, const Rect& box, const TextStyle& style) {
    // Whole-pixel placement only makes sense when units are pixels.
    const glm::mat3& m = transform();
    const bool pixelUnits = m[0][0] == 1.0f && m[1][1] == 1.0f && m[0][1] == 0.0f && m[1][0] == 0.0f;
    TextBlock& block = block_;
    text().Layout(utf8, box, style, pixelUnits, block);
    if (!block.font || style.color.a <= 0.0f) return;
    const float scale = block.size / GlyphAtlas::kFieldSize;
    const float page = static_cast<float>(GlyphAtlas::kPageSize);
    for (const PlacedGlyph& g : block.glyphs) {
        const GlyphAtlas::Entry& e = glyphs_.Get(style.fontStyle, *block.font, g.glyph);
        if (e.size.x == 0) continue;
        const glm::vec2 size = glm::vec2(e.size) * scale;
        // Offsets are y-down from the pen to the bitmap's top edge.
        const float top = g.pen.y - e.offset.y * scale;
        const Rect quad(g.pen.x + e.offset.x * scale, top - size.y, size.x, size.y);
        Quad(quad, glm::vec2(e.texel) / page, glm::vec2(e.texel + e.size) / page, style.color, 0, true, {});
    }
}

void GlUiPainter::UploadGlyphs() {
    const glm::ivec2 rows = glyphs_.TakeDirtyRows();
    if (rows.y == 0) return;
    glBindTexture(GL_TEXTURE_2D, glyphTexture_);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexSubImage2D(GL_TEXTURE_2D, 0, 0, rows.x, GlyphAtlas::kPageSize, rows.y, GL_RED, GL_UNSIGNED_BYTE,
                    glyphs_.pixels().data() + static_cast<std::size_t>(rows.x) * GlyphAtlas::kPageSize);
}

void GlUiPainter::ApplyScissor(const Scissor& clip) {
    if (clip == appliedClip_) return;
    if (clip.on != appliedClip_.on) (clip.on ? glEnable : glDisable)(GL_SCISSOR_TEST);
    if (clip.on) glScissor(clip.x, clip.y, clip.width, clip.height);
    appliedClip_ = clip;
}

void GlUiPainter::Flush() {
    if (vertices_.empty()) return;
    UploadGlyphs();
    // Each batch's quads in the order they were queued, batch after batch: a draw is a range.
    uint32_t indexCount = 0;
    for (Batch& batch : batches_) {
        batch.firstIndex = indexCount;
        indexCount += batch.quads * 6;
    }
    indices_.resize(indexCount);
    for (uint32_t q = 0; q < quadBatch_.size(); ++q) {
        Batch& batch = batches_[quadBatch_[q]];
        uint32_t* out = indices_.data() + batch.firstIndex + batch.listed++ * 6;
        const uint32_t v = q * 4;
        for (uint32_t corner : {0u, 1u, 2u, 0u, 2u, 3u}) *out++ = v + corner;
    }
    glBindVertexArray(vao_);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices_.size() * sizeof(uint32_t)), indices_.data(),
                 GL_STREAM_DRAW);
    // All batches' quads in one upload.
    glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer_);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices_.size() * sizeof(Vertex)), vertices_.data(),
                 GL_STREAM_DRAW);
    glActiveTexture(GL_TEXTURE1);
    glBindTexture(GL_TEXTURE_2D, glyphTexture_);
    glActiveTexture(GL_TEXTURE0);
    const GlShader* program = nullptr;
    GLuint image = 0;  // what unit 0 holds; no picture is 0
    for (const Batch& batch : batches_) {
        const GlShader* wanted = programs_[static_cast<int>(batch.kind)].get();
        if (wanted != program) {
            wanted->Use();
            program = wanted;
        }
        if (batch.image && batch.image != image) {
            glBindTexture(GL_TEXTURE_2D, batch.image);
            image = batch.image;
        }
        ApplyScissor(batch.clip);
        const auto firstIndex = static_cast<std::size_t>(batch.firstIndex) * sizeof(uint32_t);
        glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(batch.quads * 6), GL_UNSIGNED_INT,
                       reinterpret_cast<const void*>(firstIndex));
        ++drawCalls_;
    }
    glBindVertexArray(0);
    vertices_.clear();
    batches_.clear();
    quadBatch_.clear();
}

}  // namespace engine

/*
 * Packs pictures into square pages and keeps a Sprite per name that says where each one lies.
 * Register finds a region and Blit copies the pixels, fills in the sprite's coordinates and moves
 * the page version on; RegisterProcedural renders a bitmap first and then takes the same path.
 * Pages sit in a vector, so adding one can invalidate references obtained from page().
 */
#include "engine/render/SpriteAtlas.h"

#include "engine/core/Log.h"

#include <algorithm>

namespace engine {

SpriteAtlas& SpriteAtlas::shared() {
    static SpriteAtlas atlas;
    return atlas;
}

const Sprite* SpriteAtlas::Register(const std::string& name, const Bitmap& image) {
    if (image.empty() || image.width() > kMaxSpriteSize || image.height() > kMaxSpriteSize) {
        Log::Error("SpriteAtlas: sprite \"" + name + "\" is " + std::to_string(image.width()) + "x" +
                   std::to_string(image.height()) + "; sprites must be 1.." + std::to_string(kMaxSpriteSize) +
                   " px a side");
        return nullptr;
    }
    // A known name keeps its Sprite object, so pointers handed out earlier see the new
    // coordinates.
    auto [it, added] = sprites_.try_emplace(name, nullptr);
    if (added) it->second = std::make_unique<Sprite>();
    Sprite& sprite = *it->second;
    sprite.name = name;

    // `texel` is the picture's own corner; one less gives the border's corner, which Blit expects.
    if (!added && sprite.size == glm::ivec2(image.width(), image.height())) {
        // Same size: paint over the old region.
        Blit(sprite, sprite.texel - 1, image);
        return &sprite;
    }
    // A one-pixel border repeats the edge, so filtering at the rim never picks up a neighbour.
    std::optional<glm::ivec2> at;
    std::size_t pageIndex = 0;
    // The increment also runs after the page that succeeded, so pageIndex ends one past it: a fit
    // on page 1 leaves 2. The new-page branch sets pages_.size() to match, and the subtraction
    // below serves both.
    for (; pageIndex < pages_.size() && !at; ++pageIndex) at = pages_[pageIndex].packer.Pack(image.width() + 2, image.height() + 2);
    if (!at) {
        pages_.emplace_back();
        pageIndex = pages_.size();
        at = pages_.back().packer.Pack(image.width() + 2, image.height() + 2);
    }
    sprite.page = static_cast<int>(pageIndex - 1);
    Blit(sprite, *at, image);
    return &sprite;
}

// `at` is the top-left of the bordered region, and sprite.page must already be set. A 16x16
// picture at (0,0) writes pixels 0..17 each way, with texel (1,1), uvMin 1/1024 and uvMax 17/1024.
void SpriteAtlas::Blit(Sprite& sprite, glm::ivec2 at, const Bitmap& image) {
    Page& page = pages_[static_cast<std::size_t>(sprite.page)];
    const int w = image.width(), h = image.height();
    for (int y = -1; y <= h; ++y) {
        for (int x = -1; x <= w; ++x) {
            // Clamping makes the border positions -1 and w or h read the nearest edge pixel.
            const int sx = std::clamp(x, 0, w - 1), sy = std::clamp(y, 0, h - 1);
            const uint8_t* src = &image.bytes()[(static_cast<std::size_t>(sy) * w + sx) * 4];
            uint8_t* dst = &page.image.bytes()[(static_cast<std::size_t>(at.y + 1 + y) * kPageSize + at.x + 1 + x) * 4];
            std::copy_n(src, 4, dst);
        }
    }
    ++page.version;
    sprite.size = {w, h};
    sprite.texel = at + 1;
    sprite.uvMin = glm::vec2(at + 1) / static_cast<float>(kPageSize);
    sprite.uvMax = glm::vec2(at + 1 + glm::ivec2(w, h)) / static_cast<float>(kPageSize);
}

const Sprite* SpriteAtlas::RegisterProcedural(const std::string& name, int width, int height, const Shader& shade,
                                              int supersample) {
    if (width <= 0 || height <= 0 || width > kMaxSpriteSize || height > kMaxSpriteSize) return Register(name, Bitmap(width, height));
    // Keeps the divisions below away from zero and caps the cost at 64 shader calls a pixel.
    supersample = std::clamp(supersample, 1, 8);
    Bitmap image(width, height);
    // Samples sit at the centres of their cells: with 4 a side, at 0.125, 0.375, 0.625 and 0.875
    // of the pixel.
    const float step = 1.0f / static_cast<float>(supersample);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            glm::vec4 sum(0.0f);
            for (int sy = 0; sy < supersample; ++sy)
                for (int sx = 0; sx < supersample; ++sx) {
                    // Row 0 of the image is the top, where p.y is 1.
                    const glm::vec2 p((x + (sx + 0.5f) * step) / width, 1.0f - (y + (sy + 0.5f) * step) / height);
                    glm::vec4 c = glm::clamp(shade(p), 0.0f, 1.0f);
                    // Average premultiplied, so transparent samples do not darken the rim.
                    sum += glm::vec4(glm::vec3(c) * c.a, c.a);
                }
            sum /= static_cast<float>(supersample * supersample);
            // Back to straight alpha: half opaque red and half transparent sums to (0.5, 0, 0,
            // 0.5) and gives full red at alpha 0.5. A fully transparent pixel becomes black
            // instead of dividing by zero.
            const glm::vec3 rgb = sum.a > 0.0f ? glm::vec3(sum) / sum.a : glm::vec3(0.0f);
            image.SetPixel(x, y, glm::vec4(rgb, sum.a));
        }
    }
    return Register(name, image);
}

const Sprite* SpriteAtlas::Find(std::string_view name) const {
    // The transparent hash and comparison look the view up without building a std::string.
    auto it = sprites_.find(name);
    return it == sprites_.end() ? nullptr : it->second.get();
}

}  // namespace engine

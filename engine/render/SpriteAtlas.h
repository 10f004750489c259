#pragma once

#include "engine/render/Bitmap.h"
#include "engine/render/RectPacker.h"
#include "engine/render/Sprite.h"

#include <glm/glm.hpp>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace engine {

/// The interface's pictures by name, packed into RGBA pages. Icons are drawn procedurally and
/// registered here at start-up; the GL painter uploads a page when its version moves on.
class SpriteAtlas {
public:
    static constexpr int kPageSize = 1024;  ///< px per side
    static constexpr int kMaxSpriteSize = kPageSize - 2;

    /// Colour of the picture at `p`: 0..1 across, (0,0) the bottom-left corner, y up.
    using Shader = std::function<glm::vec4(glm::vec2 p)>;

    /// The game's atlas, for the whole run (pictures are not scene state); main thread only.
    static SpriteAtlas& shared();

    /// Adds or replaces the sprite `name`. The returned pointer stays valid for the atlas' life and
    /// follows replacements. Null, with a logged error, for an empty or over-large picture.
    const Sprite* Register(const std::string& name, const Bitmap& image);
    /// Renders `shade` at `supersample`² samples a pixel (anti-aliased edges for shapes described
    /// by coverage) and registers the result.
    const Sprite* RegisterProcedural(const std::string& name, int width, int height, const Shader& shade,
                                     int supersample = 4);
    const Sprite* Find(std::string_view name) const;

    std::size_t pageCount() const { return pages_.size(); }
    const Bitmap& page(std::size_t index) const { return pages_[index].image; }
    uint64_t pageVersion(std::size_t index) const { return pages_[index].version; }

private:
    struct Page {
        Page() : image(kPageSize, kPageSize), packer(kPageSize) {}
        Bitmap image;
        RectPacker packer;
        uint64_t version = 1;
    };
    struct StringHash {
        using is_transparent = void;
        std::size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
    };

    void Blit(Sprite& sprite, glm::ivec2 at, const Bitmap& image);

    std::vector<Page> pages_;
    std::unordered_map<std::string, std::unique_ptr<Sprite>, StringHash, std::equal_to<>> sprites_;
};

}  // namespace engine

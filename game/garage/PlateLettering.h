#pragma once

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

namespace engine {
class Font;
}

// The letters of a number plate as flat geometry: each glyph of the font is rasterised from its
// distance field and every row of inked pixels becomes one quad. The renderer draws lit meshes
// only, no textured quads, so the text is made of triangles like the rest of the car.
//
// Layout: one line centred on the origin in the XY plane, facing +Z and reading left to right for
// someone in front of it (the game's frame is left-handed: seen from +Z the line runs towards -X),
// scaled down uniformly to fit `area` (m). Control characters and broken UTF-8 bytes are
// skipped; a character the font lacks draws as the font's "missing" box.
class PlateLettering {
public:
    struct Geometry {
        std::vector<glm::vec3> positions;
        std::vector<glm::vec3> normals;
        std::vector<uint32_t> indices;
        glm::vec2 size{0.0f};  ///< m, width and height of the inked box after fitting
    };

    static constexpr float kGlyphPixels = 32.0f;  ///< em size of the rasterised glyphs, px
    /// A plate holds a short line; longer text is cut here rather than shrunk to dust.
    static constexpr std::size_t kMaxCharacters = 16;

    static Geometry Build(const engine::Font& font, std::string_view utf8, glm::vec2 area);
    /// Code points of `utf8` that the plate draws (see above).
    static std::vector<char32_t> Characters(std::string_view utf8);
};

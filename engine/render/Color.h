#pragma once

#include <glm/vec4.hpp>

#include <cstdint>
#include <optional>
#include <string_view>

namespace engine {

/// Colour helpers. A colour is glm::vec4 r, g, b, a, each 0..1, as authored (no linear/sRGB
/// conversion anywhere: what content writes is what the screen shows, lighting aside).
class Color {
public:
    static constexpr glm::vec4 white{1.0f, 1.0f, 1.0f, 1.0f};
    static constexpr glm::vec4 black{0.0f, 0.0f, 0.0f, 1.0f};
    static constexpr glm::vec4 clear{0.0f, 0.0f, 0.0f, 0.0f};

    /// "#RRGGBB" or "#RRGGBBAA" (the "#" optional); nothing for anything else.
    static std::optional<glm::vec4> FromHex(std::string_view hex);
    /// 0xRRGGBB, opaque; for constant tables in code.
    static constexpr glm::vec4 Rgb(uint32_t rgb) {
        return {((rgb >> 16) & 0xFF) / 255.0f, ((rgb >> 8) & 0xFF) / 255.0f, (rgb & 0xFF) / 255.0f, 1.0f};
    }
    static constexpr glm::vec4 WithAlpha(glm::vec4 c, float a) { return {c.r, c.g, c.b, a}; }
    /// Component-wise, t clamped to 0..1.
    static glm::vec4 Lerp(const glm::vec4& a, const glm::vec4& b, float t);
    /// 0..255 per channel, rounded.
    static uint32_t ToRgba8(const glm::vec4& c);
};

}  // namespace engine

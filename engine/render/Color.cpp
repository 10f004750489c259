/*
 * Converts colours between hex text, float channels and packed 32-bit integers, and blends them,
 * keeping no state.
 */
#include "engine/render/Color.h"

#include <algorithm>
#include <cmath>

namespace engine {

std::optional<glm::vec4> Color::FromHex(std::string_view hex) {
    if (!hex.empty() && hex.front() == '#') hex.remove_prefix(1);
    if (hex.size() != 6 && hex.size() != 8) return std::nullopt;
    // Alpha starts at 1, so six digits give an opaque colour.
    float channels[4] = {0.0f, 0.0f, 0.0f, 1.0f};
    for (std::size_t i = 0; i < hex.size(); i += 2) {
        int value = 0;
        for (std::size_t k = i; k < i + 2; ++k) {
            const char c = hex[k];
            int digit;
            if (c >= '0' && c <= '9') digit = c - '0';
            else if (c >= 'a' && c <= 'f') digit = c - 'a' + 10;
            else if (c >= 'A' && c <= 'F') digit = c - 'A' + 10;
            else return std::nullopt;
            // The first digit is the high one: "80" gives 8 * 16 + 0 = 128, stored as about 0.502.
            value = value * 16 + digit;
        }
        channels[i / 2] = value / 255.0f;
    }
    return glm::vec4(channels[0], channels[1], channels[2], channels[3]);
}

glm::vec4 Color::Lerp(const glm::vec4& a, const glm::vec4& b, float t) {
    t = std::clamp(t, 0.0f, 1.0f);
    return a + (b - a) * t;
}

uint32_t Color::ToRgba8(const glm::vec4& c) {
    // Clamping first keeps a channel from spilling into its neighbour's bits; 0.5 becomes 127.5
    // and rounds to 128.
    auto byte = [](float v) { return static_cast<uint32_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); };
    return (byte(c.r) << 24) | (byte(c.g) << 16) | (byte(c.b) << 8) | byte(c.a);
}

}  // namespace engine

#pragma once

#include <string>
#include <string_view>

namespace engine {

/// UTF-8 decoding for text drawing and measurement.
class Utf8 {
public:
    static constexpr char32_t kReplacement = 0xFFFD;

    /// The code point starting at `pos`, advancing `pos` past it. A malformed or truncated
    /// sequence, an overlong form or a surrogate gives kReplacement and skips one byte, so bad
    /// text still shows (as a box) instead of cutting the string.
    static char32_t Next(std::string_view text, std::size_t& pos);
    static std::u32string Decode(std::string_view text);
};

}  // namespace engine

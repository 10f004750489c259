#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

/// The one UTF-8 decoder: what text drawing, measuring, wrapping and editing count as a character.
/// Names and texts are in Turkish and Russian, so "one character" is one code point, never one
/// byte. A malformed or truncated sequence, an overlong form or a surrogate is one character per
/// bad byte (drawn as kReplacement), so bad text still shows as boxes instead of cutting the
/// string, and every function here agrees with Decode on where characters begin.
class Utf8 {
public:
    static constexpr char32_t kReplacement = 0xFFFD;

    /// The code point starting at `pos`, advancing `pos` past it. `pos` must be inside `text`.
    static char32_t Next(std::string_view text, std::size_t& pos);
    static std::u32string Decode(std::string_view text);

    static std::size_t Count(std::string_view text);
    /// The byte length of the first `count` characters (all of `text` if it has fewer).
    static std::size_t PrefixBytes(std::string_view text, std::size_t count);
    /// Removes the last character; nothing for an empty string.
    static void PopBack(std::string& text);
    /// Each character of `text` as its own piece, in order.
    static std::vector<std::string_view> Split(std::string_view text);
};

}  // namespace engine

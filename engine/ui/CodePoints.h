#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

/// The little UTF-8 arithmetic the interface needs: names and texts are in Turkish and Russian, so
/// "one character" is one code point, never one byte.
class CodePoints {
public:
    static std::size_t Count(std::string_view text);
    /// The byte length of the first `count` code points (all of `text` if it has fewer).
    static std::size_t PrefixBytes(std::string_view text, std::size_t count);
    /// Removes the last code point; nothing for an empty string.
    static void PopBack(std::string& text);
    /// Each code point of `text` as its own string, in order.
    static std::vector<std::string_view> Split(std::string_view text);
};

}  // namespace engine

/*
 * Parses a size such as 1280x720 by splitting at the first x or X and writing the outputs only
 * once both halves pass.
 */
#include "engine/app/ApplicationSettings.h"

#include <charconv>

namespace engine {

bool ApplicationSettings::ParseSize(std::string_view text, int& width, int& height) {
    const auto cross = text.find_first_of("xX");
    if (cross == std::string_view::npos) return false;
    auto number = [](std::string_view part, int& out) {
        if (part.empty()) return false;
        const auto [end, ec] = std::from_chars(part.data(), part.data() + part.size(), out);
        // from_chars must consume the whole part, so "720p" or a second x fails.
        return ec == std::errc() && end == part.data() + part.size() && out >= 1 && out <= 16384;
    };
    int w = 0, h = 0;
    if (!number(text.substr(0, cross), w) || !number(text.substr(cross + 1), h)) return false;
    width = w;
    height = h;
    return true;
}

}  // namespace engine

#pragma once

#include <glm/glm.hpp>

#include <string>

namespace engine {

/// A named picture: a region of a SpriteAtlas page.
struct Sprite {
    std::string name;
    int page = 0;
    glm::ivec2 size{0};   ///< px
    glm::ivec2 texel{0};  ///< top-left pixel in the page
    glm::vec2 uvMin{0.0f};  ///< texture coordinates of the top-left corner
    glm::vec2 uvMax{0.0f};  ///< and of the bottom-right corner
};

}  // namespace engine

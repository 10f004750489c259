#pragma once

#include <string>

#include "engine/core/Component.h"

#include <glm/vec4.hpp>

namespace engine {

// A text widget: what it says and how big. Layout and drawing belong to the interface layer.
class Text : public Component {
public:
    std::string text;
    int fontSize = 14;                      ///< points at the 1920×1080 reference resolution
    glm::vec4 colour{0.0f, 0.0f, 0.0f, 1.0f}; ///< r, g, b, a, each 0 … 1
};

} // namespace engine

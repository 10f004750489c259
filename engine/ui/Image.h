#pragma once

#include <string>

#include "engine/core/Component.h"

#include <glm/vec4.hpp>

namespace engine {

// An image widget: a tint and the name of its picture (the renderer resolves names to pictures;
// an empty name draws the plain tint).
class Image : public Component {
public:
    glm::vec4 colour{1.0f, 1.0f, 1.0f, 1.0f}; ///< tint r, g, b, a, each 0 … 1
    std::string sprite;
};

} // namespace engine

/*
 * Calls RectTransform::Of on construction and computes the draw colour, where group alpha scales
 * only opacity.
 */
#include "engine/ui/Graphic.h"

#include "engine/core/GameObject.h"

namespace engine {

Graphic::Graphic() { RectTransform::Of(gameObject()); }

glm::vec4 Graphic::DrawColour(float groupAlpha) const {
    glm::vec4 c = colour * tint;
    c.a *= groupAlpha;
    return c;
}

}  // namespace engine

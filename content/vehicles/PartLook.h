#pragma once

#include "engine/render/PrimitiveMeshes.h"

#include <glm/glm.hpp>

// How one visible part of a vehicle looks: a unit primitive, stretched by the part object's own
// local scale, in a colour. Parts that carry a look are leaves of the hierarchy (nothing hangs
// under a stretched object) and have no colliders.
struct PartLook {
    engine::PrimitiveType shape = engine::PrimitiveType::Cube;
    glm::vec4 color{1.0f};
    glm::vec4 emission{0.0f, 0.0f, 0.0f, 1.0f};  ///< glow of lights, added unlit
    bool paintable = false;                      ///< drawn with the body's paintable material (bodyMaterial)
    float glossiness = 0.25f;  ///< 0..1 size of the sun's highlight; glass and chrome catch it, rubber not
};

#pragma once

#include "engine/core/Component.h"

#include <glm/glm.hpp>

// The size of the lot a level is played on, left by the level for the environment scene that is
// added on top of it: the surroundings are built around the lot, never on it, whatever its size.
class LotExtent : public engine::Component {
public:
    /// The campaign's usual lot, 80 × 120 m.
    static constexpr glm::vec2 kUsualHalfSize{40.0f, 60.0f};

    glm::vec2 halfSize = kUsualHalfSize;  ///< m along X and Z, the ground's top face at y = 0

    /// The half size of the live lot in any loaded scene; an environment opened on its own (no
    /// level under it) gets kUsualHalfSize.
    static glm::vec2 Find();
};

#pragma once

#include <glm/vec4.hpp>

namespace engine {

/// The tints of a control's target graphic in each state, multiplied with its own colour and
/// then by `colorMultiplier`. Changes apply at once (no fade): what a test or a screenshot sees
/// does not depend on frame timing.
struct ColorBlock {
    glm::vec4 normalColor{1.0f, 1.0f, 1.0f, 1.0f};
    glm::vec4 highlightedColor{0.96f, 0.96f, 0.96f, 1.0f};  ///< pointer over it
    glm::vec4 pressedColor{0.78f, 0.78f, 0.78f, 1.0f};
    glm::vec4 disabledColor{0.78f, 0.78f, 0.78f, 0.5f};     ///< not interactable
    float colorMultiplier = 1.0f;
};

}  // namespace engine

#pragma once

#include "engine/core/GameObject.h"
#include "engine/core/TextAnchor.h"
#include "engine/render/Color.h"
#include "engine/render/Palette.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

#include <glm/glm.hpp>

#include <string>

// What every builder of the level interface shares: its look (canvas units at the 1920×1080
// reference) and the two placing helpers, so the HUD, the fuel, rush, tutorial and steering parts
// and the mirror frames look like one interface.
namespace LevelKit {

inline constexpr float kCorner = 18.0f;  ///< corner radius of panels and controls
/// Panels are see-through, so the lot stays visible behind the controls.
inline const glm::vec4 kPanel = engine::Color::WithAlpha(engine::Palette::panel, 0.72f);
inline const glm::vec4 kControl = engine::Color::WithAlpha(engine::Palette::panelLight, 0.85f);

/// A fixed-size child pinned at `anchor` of `parent` (its pivot there too), `position` away from it.
inline engine::RectTransform& Box(engine::GameObject& parent, const std::string& name, glm::vec2 anchor,
                                  glm::vec2 size, glm::vec2 position = {0.0f, 0.0f}) {
    engine::RectTransform& rt = engine::RectTransform::Of(parent).CreateChild(name);
    rt.Pin(anchor, size, position);
    return rt;
}

/// Bold centred words in a box of their own that take no touches.
inline engine::Text& Words(engine::GameObject& parent, const std::string& name, glm::vec2 anchor, glm::vec2 size,
                           const std::string& words, int fontSize,
                           const glm::vec4& colour = engine::Palette::text) {
    auto* text = Box(parent, name, anchor, size).gameObject().AddComponent<engine::Text>();
    text->text = words;
    text->fontSize = fontSize;
    text->colour = colour;
    text->bold = true;
    text->alignment = engine::TextAnchor::MiddleCenter;
    text->raycastTarget = false;
    return *text;
}

}  // namespace LevelKit

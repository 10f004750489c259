#pragma once

#include "engine/core/Rect.h"

#include <glm/mat3x3.hpp>

namespace engine {

class Canvas;
class GameObject;

/// One object of a canvas as the interface sees it in a frame: where it is and what the groups
/// above it say. Built by UiTraversal, read by painting and hit testing, so both agree.
struct UiElement {
    GameObject* object = nullptr;
    Canvas* canvas = nullptr;   ///< the root canvas it belongs to
    Rect rect;                  ///< own rectangle in local units (pivot at the origin)
    glm::mat3 toScreen{1.0f};   ///< local units → screen pixels
    float alpha = 1.0f;         ///< product of the CanvasGroup alphas above
    bool interactable = true;   ///< all CanvasGroups above are interactable
    bool blocksRaycasts = true; ///< all CanvasGroups above block raycasts
    bool clipped = false;       ///< a RectMask above (or on it) cuts it to `clip`
    bool opensClip = false;     ///< the RectMask is on this object itself
    Rect clip;                  ///< screen pixels
};

}  // namespace engine

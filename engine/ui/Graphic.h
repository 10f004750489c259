#pragma once

#include "engine/core/Behaviour.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiElement.h"

#include <glm/vec4.hpp>

namespace engine {

class WidgetPainter;

/// Something the interface draws and that can catch touches. The colour actually drawn is
/// `colour` × `tint` (the tint belongs to a control's colour transition) × the CanvasGroup alpha.
/// Only enabled graphics on active objects draw or catch touches.
class Graphic : public Behaviour {
public:
    glm::vec4 colour{1.0f, 1.0f, 1.0f, 1.0f};  ///< r, g, b, a, each 0 … 1
    /// Takes part in hit testing: covers what is behind and receives touches for its object.
    bool raycastTarget = true;
    /// Multiplier written by a Button / Toggle / Slider whose target graphic this is.
    glm::vec4 tint{1.0f, 1.0f, 1.0f, 1.0f};

    Graphic();

    RectTransform& rectTransform() const { return *GetComponent<RectTransform>(); }
    glm::vec4 DrawColour(float groupAlpha) const;

    /// Draws itself; `element` gives its rectangle, map to the screen and the group alpha.
    virtual void Paint(WidgetPainter& painter, const UiElement& element) = 0;
    /// Whether a point of its own rectangle (local units) counts as a hit.
    virtual bool HitTest(glm::vec2 localPoint, const Rect& rect) const { return rect.Contains(localPoint); }
};

}  // namespace engine

#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/ui/IBeginDragHandler.h"
#include "engine/ui/IDragHandler.h"
#include "engine/ui/IEndDragHandler.h"
#include "engine/ui/IScrollHandler.h"
#include "engine/ui/RectTransform.h"

#include <glm/vec2.hpp>

namespace engine {

/// A scrolling view: dragging anywhere inside it (buttons included — a drag takes over their
/// press) or turning the mouse wheel over it moves `content` inside `viewport` (its own rectangle
/// when not set; give the viewport a RectMask to cut the content off at its edges). The content
/// cannot be pulled past its edges; content smaller than the viewport rests at its top-left.
/// No inertia: the content stops where the finger lets go.
class ScrollRect : public Behaviour, public IBeginDragHandler, public IDragHandler, public IEndDragHandler,
                   public IScrollHandler {
public:
    Ref<RectTransform> content;
    Ref<RectTransform> viewport;
    bool horizontal = true;
    bool vertical = true;
    float scrollSensitivity = 40.0f;  ///< canvas units per wheel notch

    ScrollRect();

    /// Moves the content by `delta` viewport units (on the enabled axes), then keeps it inside.
    void ScrollBy(glm::vec2 delta);
    /// Puts the content back inside its limits.
    void Clamp();

    void OnBeginDrag(PointerEventData& eventData) override;
    void OnDrag(PointerEventData& eventData) override;
    void OnEndDrag(PointerEventData& eventData) override;
    void OnScroll(PointerEventData& eventData) override;

private:
    RectTransform* View() const;

    bool dragging_ = false;
    glm::vec2 contentStart_{0.0f};
    glm::vec2 pointerStart_{0.0f};
};

}  // namespace engine

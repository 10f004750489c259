#include "engine/ui/ScrollRect.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Affine2D.h"

namespace engine {

ScrollRect::ScrollRect() { RectTransform::Of(gameObject()); }

RectTransform* ScrollRect::View() const {
    if (RectTransform* v = viewport.get()) return v;
    return GetComponent<RectTransform>();
}

void ScrollRect::Clamp() {
    RectTransform* c = content.get();
    RectTransform* view = View();
    if (!c || !view || c->parentRect() != view) return;  // limits are only known inside the viewport
    const Rect viewRect = view->rect();
    const RectTransform::Frame f = c->PlaceIn(viewRect);
    const glm::vec2 a = Affine2D::Apply(f.toParentOrScreen, f.rect.min());
    const glm::vec2 b = Affine2D::Apply(f.toParentOrScreen, f.rect.max());
    const glm::vec2 lo = glm::min(a, b), hi = glm::max(a, b);
    glm::vec2 shift(0.0f);
    // Horizontal rests at the left edge, vertical at the top.
    if (hi.x - lo.x <= viewRect.width)
        shift.x = viewRect.x - lo.x;
    else if (lo.x > viewRect.x)
        shift.x = viewRect.x - lo.x;
    else if (hi.x < viewRect.max().x)
        shift.x = viewRect.max().x - hi.x;
    if (hi.y - lo.y <= viewRect.height)
        shift.y = viewRect.max().y - hi.y;
    else if (hi.y < viewRect.max().y)
        shift.y = viewRect.max().y - hi.y;
    else if (lo.y > viewRect.y)
        shift.y = viewRect.y - lo.y;
    c->anchoredPosition += shift;
}

void ScrollRect::ScrollBy(glm::vec2 delta) {
    RectTransform* c = content.get();
    if (!c) return;
    if (!horizontal) delta.x = 0.0f;
    if (!vertical) delta.y = 0.0f;
    c->anchoredPosition += delta;
    Clamp();
}

void ScrollRect::OnBeginDrag(PointerEventData& eventData) {
    // From where the finger went down, not from where the drag threshold was passed: the content
    // stays under the finger.
    RectTransform* c = content.get();
    const std::optional<glm::vec2> at = View()->ScreenToLocal(eventData.pressPosition);
    dragging_ = c && at;
    if (!dragging_) return;
    contentStart_ = c->anchoredPosition;
    pointerStart_ = *at;
}

void ScrollRect::OnDrag(PointerEventData& eventData) {
    RectTransform* c = content.get();
    if (!dragging_ || !c) return;
    const std::optional<glm::vec2> at = View()->ScreenToLocal(eventData.position);
    if (!at) return;
    c->anchoredPosition = contentStart_;
    ScrollBy(*at - pointerStart_);
}

void ScrollRect::OnEndDrag(PointerEventData&) { dragging_ = false; }

void ScrollRect::OnScroll(PointerEventData& eventData) {
    // Wheel away from the player shows what is above: the content moves down.
    glm::vec2 delta = -eventData.delta * scrollSensitivity;
    if (!vertical && horizontal) delta = glm::vec2(-delta.y, 0.0f);  // wheel up scrolls back (left)
    ScrollBy(delta);
}

}  // namespace engine

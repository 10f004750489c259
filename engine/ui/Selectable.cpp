/*
 * Keeps two pointer flags, inside and down, and derives the control's visible state from them and
 * from whether it may react. Nothing stores the state itself: pointer events change a flag and
 * call ApplyTint, which works the state out afresh and writes the colour.
 */
#include "engine/ui/Selectable.h"

#include "engine/core/GameObject.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventSystem.h"

namespace engine {

Selectable::Selectable() { RectTransform::Of(gameObject()); }

bool Selectable::IsInteractable() const {
    return interactable && isActiveAndEnabled() && CanvasGroup::AllowsInteraction(gameObject());
}

Selectable::State Selectable::currentState() const {
    if (!IsInteractable()) return State::Disabled;
    // Needs both flags: a finger that slides off while held drops the control to Normal, and
    // sliding back shows it pressed again.
    if (pointerDown_ && pointerInside_) return State::Pressed;
    if (pointerInside_) return State::Highlighted;
    return State::Normal;
}

void Selectable::ApplyTint() {
    Graphic* g = targetGraphic.get();
    if (!g || transition != Transition::ColorTint) return;
    glm::vec4 tint = colors.normalColor;
    switch (currentState()) {
        case State::Normal: break;
        case State::Highlighted: tint = colors.highlightedColor; break;
        case State::Pressed: tint = colors.pressedColor; break;
        case State::Disabled: tint = colors.disabledColor; break;
    }
    // Overwrites the graphic's tint, so a value set elsewhere lasts until the next call.
    g->tint = tint * colors.colorMultiplier;
}

void Selectable::Select() {
    if (EventSystem* es = EventSystem::current()) es->SetSelectedGameObject(&gameObject());
}

void Selectable::Awake() {
    if (!targetGraphic) targetGraphic = GetComponent<Graphic>();
}

void Selectable::OnEnable() { ApplyTint(); }

void Selectable::OnDisable() {
    // A control switched off mid-press must not come back looking pressed.
    pointerInside_ = pointerDown_ = false;
    ApplyTint();
}

void Selectable::LateUpdate() { ApplyTint(); }

void Selectable::OnPointerDown(PointerEventData&) {
    if (!IsInteractable()) return;
    pointerDown_ = true;
    Select();
    ApplyTint();
}

void Selectable::OnPointerUp(PointerEventData&) {
    // No IsInteractable check here: a control disabled during the press must still let go of it.
    pointerDown_ = false;
    ApplyTint();
}

void Selectable::OnPointerEnter(PointerEventData&) {
    pointerInside_ = true;
    ApplyTint();
}

void Selectable::OnPointerExit(PointerEventData&) {
    pointerInside_ = false;
    ApplyTint();
}

}  // namespace engine

#include "engine/ui/Toggle.h"

#include "engine/ui/ToggleGroup.h"

namespace engine {

ToggleGroup* Toggle::group() const { return group_.get(); }

void Toggle::SetGroup(ToggleGroup* newGroup) {
    if (ToggleGroup* old = group_.get()) old->Unregister(*this);
    group_ = newGroup;
    if (newGroup) {
        newGroup->Register(*this);
        if (isOn_) newGroup->TurnOthersOff(*this, true);
    }
}

void Toggle::SetIsOn(bool on) { Set(on, true); }
void Toggle::SetIsOnWithoutNotify(bool on) { Set(on, false); }

void Toggle::Set(bool on, bool notify) {
    ToggleGroup* g = group_.get();
    const bool groupRules = g && g->isActiveAndEnabled() && isActiveAndEnabled();
    // The last toggle that is on in a strict group stays on.
    if (groupRules && !on && isOn_ && !g->allowSwitchOff) return;
    if (on == isOn_) return;
    isOn_ = on;
    ShowGraphic();
    if (groupRules && on) g->TurnOthersOff(*this, notify);
    if (notify) onValueChanged.Invoke(isOn_);
}

void Toggle::ShowGraphic() {
    if (Graphic* g = graphic.get()) g->SetEnabled(isOn_);
}

// Also at Start: code that wires `graphic` after adding the toggle has its check mark right.
void Toggle::Start() { ShowGraphic(); }

void Toggle::OnEnable() {
    Selectable::OnEnable();
    ShowGraphic();
}

void Toggle::OnDestroy() {
    if (ToggleGroup* g = group_.get()) g->Unregister(*this);
}

void Toggle::OnPointerClick(PointerEventData&) {
    if (IsInteractable()) SetIsOn(!isOn_);
}

}  // namespace engine

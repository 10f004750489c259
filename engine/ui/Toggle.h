#pragma once

#include "engine/core/Ref.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/IPointerClickHandler.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UiEvent.h"

namespace engine {

class ToggleGroup;

/// An on/off switch: a click flips it, and onValueChanged tells the new state — only when the
/// state really changes. `graphic` (the check mark) is shown while it is on. In a group, turning
/// one on turns the others off; unless the group allows switching off, the one that is on stays
/// on when clicked.
class Toggle : public Selectable, public IPointerClickHandler {
public:
    Ref<Graphic> graphic;
    UiEvent<bool> onValueChanged;

    bool isOn() const { return isOn_; }
    void SetIsOn(bool on);
    void SetIsOnWithoutNotify(bool on);

    ToggleGroup* group() const;
    /// Joins `group` (null: leaves the current one).
    void SetGroup(ToggleGroup* group);

    void Start() override;
    void OnEnable() override;
    void OnDestroy() override;
    void OnPointerClick(PointerEventData& eventData) override;

private:
    friend class ToggleGroup;
    void Set(bool on, bool notify);
    void ShowGraphic();

    bool isOn_ = false;
    Ref<ToggleGroup> group_;
};

}  // namespace engine

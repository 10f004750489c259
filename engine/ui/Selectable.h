#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/ui/ColorBlock.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/IPointerDownHandler.h"
#include "engine/ui/IPointerEnterHandler.h"
#include "engine/ui/IPointerExitHandler.h"
#include "engine/ui/IPointerUpHandler.h"

namespace engine {

/// The base of every control the player operates (Button, Toggle, Slider, Dropdown, InputField):
/// whether it reacts, and the colour tint that shows its state on `targetGraphic` (the Graphic on
/// its own object when not set by the time it wakes).
///
/// A control reacts only when it is `interactable`, enabled on an active object, and no
/// CanvasGroup above it says otherwise (IsInteractable). One that does not still covers what is
/// behind it: a greyed-out button does not let a tap through to the panel below.
class Selectable : public Behaviour,
                   public IPointerDownHandler,
                   public IPointerUpHandler,
                   public IPointerEnterHandler,
                   public IPointerExitHandler {
public:
    enum class Transition { None, ColorTint };
    enum class State { Normal, Highlighted, Pressed, Disabled };

    bool interactable = true;
    Transition transition = Transition::ColorTint;
    ColorBlock colors;
    Ref<Graphic> targetGraphic;

    Selectable();

    bool IsInteractable() const;
    State currentState() const;
    /// Writes the state's tint into the target graphic (done on every state change and each
    /// LateUpdate, which catches `interactable` and CanvasGroup changes).
    void ApplyTint();

    /// Makes this the EventSystem's selected object (the previous one is deselected).
    void Select();
    /// Selection changes, from the EventSystem.
    virtual void OnSelect() {}
    virtual void OnDeselect() {}

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void LateUpdate() override;

    void OnPointerDown(PointerEventData& eventData) override;
    void OnPointerUp(PointerEventData& eventData) override;
    void OnPointerEnter(PointerEventData& eventData) override;
    void OnPointerExit(PointerEventData& eventData) override;

protected:
    bool isPointerInside() const { return pointerInside_; }
    bool isPointerDown() const { return pointerDown_; }

private:
    bool pointerInside_ = false;
    bool pointerDown_ = false;
};

}  // namespace engine

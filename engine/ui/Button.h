#pragma once

#include "engine/ui/IPointerClickHandler.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UiEvent.h"

namespace engine {

/// A push button: a press released over it raises onClick, when it is interactable. Code that
/// acts for the player (a tutorial step, a keyboard shortcut) calls onClick.Invoke().
class Button : public Selectable, public IPointerClickHandler {
public:
    UiEvent<> onClick;

    void OnPointerClick(PointerEventData& eventData) override;
};

}  // namespace engine

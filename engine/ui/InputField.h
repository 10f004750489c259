#pragma once

#include "engine/core/Ref.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/IPointerClickHandler.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiEvent.h"

#include <string>

namespace engine {

/// A one-line text entry (the player's name). A click gives it focus: from then on the text typed
/// on the device (Input::inputString) goes into it, backspace removes the last character, and
/// Return — or a tap elsewhere, or the field being switched off — ends the edit, which raises
/// onEndEdit with the text. onValueChanged follows every change of the text. `characterLimit`
/// counts characters (code points), 0 = no limit; longer text is cut, also when set by code.
/// textComponent shows the text (with a blinking insertion mark while focused); placeholder shows
/// while the text is empty.
class InputField : public Selectable, public IPointerClickHandler {
public:
    Ref<Text> textComponent;
    Ref<Graphic> placeholder;
    int characterLimit = 0;
    float caretBlinkRate = 0.85f;  ///< blinks per second
    UiEvent<const std::string&> onValueChanged;
    UiEvent<const std::string&> onEndEdit;

    const std::string& text() const { return text_; }
    void SetText(std::string value);
    void SetTextWithoutNotify(std::string value);

    bool isFocused() const { return focused_; }
    /// Starts editing (when interactable): typed text goes here from the next frame.
    void ActivateInputField();
    /// Ends the edit, if one is going on: onEndEdit is raised with the text.
    void DeactivateInputField();

    void Start() override;
    void Update() override;
    void OnDisable() override;
    void OnDeselect() override;
    void OnPointerClick(PointerEventData& eventData) override;

private:
    void Set(std::string value, bool notify);
    void Refresh();

    std::string text_;
    bool focused_ = false;
};

}  // namespace engine

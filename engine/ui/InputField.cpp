/*
 * Edits a line of text while focused and mirrors it into the label and placeholder. Activation
 * turns text input on, Update applies the frame's typed characters through Set, and Return,
 * deselection or disabling leads to DeactivateInputField, which raises onEndEdit.
 */
#include "engine/ui/InputField.h"

#include "engine/core/Time.h"
#include "engine/core/Utf8.h"
#include "engine/input/Input.h"
#include "engine/ui/EventSystem.h"

#include <cmath>

namespace engine {

void InputField::Set(std::string value, bool notify) {
    // Cut before the comparison, so typing past the limit counts as no change and raises nothing.
    if (characterLimit > 0) value.resize(Utf8::PrefixBytes(value, static_cast<std::size_t>(characterLimit)));
    if (value == text_) return;
    text_ = std::move(value);
    Refresh();
    if (notify) onValueChanged.Invoke(text_);
}

void InputField::SetText(std::string value) { Set(std::move(value), true); }
void InputField::SetTextWithoutNotify(std::string value) { Set(std::move(value), false); }

void InputField::Refresh() {
    if (Text* label = textComponent.get()) {
        label->text = text_;
        const float period = caretBlinkRate > 0.0f ? 1.0f / caretBlinkRate : 0.0f;
        // At 0.85 blinks per second the period is about 1.18 s, with the caret shown for the first
        // half; a rate of zero or less keeps it steady.
        const bool blinkOn = period <= 0.0f || std::fmod(Time::unscaledTime, period) < period * 0.5f;
        label->caret = focused_ && blinkOn;
    }
    if (Graphic* hint = placeholder.get()) hint->SetEnabled(text_.empty());
}

void InputField::Start() { Refresh(); }

void InputField::ActivateInputField() {
    if (focused_ || !IsInteractable()) return;
    focused_ = true;
    Select();
    Input::SetTextInputActive(true);
    Refresh();
}

void InputField::DeactivateInputField() {
    if (!focused_) return;
    // Cleared before the selection is dropped, so an OnDeselect arriving from that returns at
    // once.
    focused_ = false;
    Input::SetTextInputActive(false);
    if (EventSystem* es = EventSystem::current(); es && es->selectedGameObject() == &gameObject())
        es->SetSelectedGameObject(nullptr);
    Refresh();
    onEndEdit.Invoke(text_);
}

void InputField::Update() {
    if (!focused_) return;
    // One change per frame, however many keys came in it: listeners see whole edits.
    std::string edited = text_;
    bool submit = false;
    for (char c : Input::inputString()) {
        if (c == '\b') {
            Utf8::PopBack(edited);
        } else if (c == '\n' || c == '\r') {
            submit = true;
            break;
        } else if (static_cast<unsigned char>(c) >= 0x20 && c != 0x7f) {
            // Bytes from 0x80 up pass the test, so multi-byte UTF-8 characters survive.
            edited += c;
        }
    }
    SetText(std::move(edited));
    // The text is already set, so onValueChanged comes before onEndEdit; without a submit, the
    // refresh keeps the caret blinking.
    if (submit)
        DeactivateInputField();
    else
        Refresh();
}

void InputField::OnDisable() {
    DeactivateInputField();
    Selectable::OnDisable();
}

void InputField::OnDeselect() { DeactivateInputField(); }

void InputField::OnPointerClick(PointerEventData&) { ActivateInputField(); }

}  // namespace engine

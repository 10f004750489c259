/*
 * Stateless helpers that format prices and reach into a button's children for its caption and
 * marker, passing over buttons that lack the part they need.
 */
#include "game/garage/CosmeticButtons.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

#include <charconv>

std::string CosmeticButtons::PriceText(float coins) {
    // Fixed notation, so a price of ten million reads as digits, not "1e+07".
    char digits[64];
    // The result has no terminating zero, so the string ends at result.ptr. The longest fixed form
    // of a float fits in 64 characters, which is why the error code is not tested.
    const auto result = std::to_chars(digits, digits + sizeof digits, coins, std::chars_format::fixed);
    return std::string(digits, result.ptr) + " C";
}

void CosmeticButtons::SetCaption(const engine::Ref<engine::Button>& button, const std::string& caption) {
    if (!button) return;
    if (auto* text = button->GetComponentInChildren<engine::Text>(true)) text->text = caption;
}

// Empty also stands for a missing button or text, so callers cannot tell these from a blank
// caption.
std::string CosmeticButtons::Caption(const engine::Ref<engine::Button>& button) {
    if (!button) return {};
    auto* text = button->GetComponentInChildren<engine::Text>(true);
    return text ? text->text : std::string();
}

void CosmeticButtons::Mark(const Buttons& buttons, std::size_t markerChild, int selected) {
    for (std::size_t i = 0; i < buttons.size(); ++i) {
        if (!buttons[i]) continue;
        engine::Transform& t = buttons[i]->transform();
        // Marker child 2, for example, needs a button with at least three children.
        if (markerChild < t.childCount())
            t.GetChild(markerChild)->gameObject().SetActive(static_cast<int>(i) == selected);
    }
}

#pragma once

#include "engine/core/Ref.h"

#include <cstddef>
#include <string>
#include <vector>

namespace engine {
class Button;
}

// What the paint, rim and caliper shops share about their rows of buttons: the caption (a price
// or "USE") is the first text under a button, and one child of every button, at a fixed position,
// is the "selected" marker.
class CosmeticButtons {
public:
    using Buttons = std::vector<engine::Ref<engine::Button>>;

    static constexpr const char* kUse = "USE";

    /// The price in its shortest decimal form and " C": 2500 gives "2500 C", 99.5 "99.5 C".
    static std::string PriceText(float coins);
    /// Caption of a button; a missing button or one without a text is skipped.
    static void SetCaption(const engine::Ref<engine::Button>& button, const std::string& caption);
    static std::string Caption(const engine::Ref<engine::Button>& button);
    /// Hides the marker (child `markerChild`) of every button, then shows the one of `selected`;
    /// a `selected` outside the row leaves every marker hidden.
    static void Mark(const Buttons& buttons, std::size_t markerChild, int selected);
};

#pragma once

#include "engine/core/Ref.h"
#include "engine/ui/Image.h"
#include "engine/ui/IPointerClickHandler.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiEvent.h"

#include <glm/vec4.hpp>

#include <string>
#include <vector>

namespace engine {

/// A choice among options (the quality setting). The caption shows the chosen option; a click
/// opens a list of the options on top of its canvas, and choosing one sets `value` and closes it.
/// Changing the value — by the list or by SetValue — raises onValueChanged with the new index;
/// setting the value it has (or any value while there are no options) raises nothing.
///
/// The open list is made of objects a script can reach: "<dropdown name>List" under the root
/// canvas, with one button per option named "Item0", "Item1", …; a full-screen "Blocker" behind it
/// closes the list when the player taps elsewhere.
class Dropdown : public Selectable, public IPointerClickHandler {
public:
    struct OptionData {
        std::string text;
        std::string sprite;
    };

    std::vector<OptionData> options;
    Ref<Text> captionText;
    Ref<Image> captionImage;
    UiEvent<int> onValueChanged;

    // The look of the open list (canvas units, colours r, g, b, a).
    float itemHeight = 64.0f;
    int itemFontSize = 32;
    glm::vec4 listColour{0.12f, 0.13f, 0.16f, 0.96f};
    glm::vec4 itemColour{0.20f, 0.22f, 0.26f, 1.0f};
    glm::vec4 selectedItemColour{0.16f, 0.50f, 0.86f, 1.0f};
    glm::vec4 itemTextColour{1.0f, 1.0f, 1.0f, 1.0f};

    int value() const { return value_; }
    /// Clamped to the options.
    void SetValue(int index);
    void SetValueWithoutNotify(int index);
    /// Writes the chosen option into the caption text and image.
    void RefreshShownValue();
    void AddOptions(const std::vector<std::string>& texts);
    void ClearOptions();

    void Show();
    void Hide();
    bool isExpanded() const { return static_cast<bool>(list_); }

    void Start() override;
    void OnDisable() override;
    void OnPointerClick(PointerEventData& eventData) override;

private:
    void Set(int index, bool notify);

    int value_ = 0;
    Ref<GameObject> list_;
    Ref<GameObject> blocker_;
};

}  // namespace engine

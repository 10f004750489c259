#pragma once

#include "engine/core/Ref.h"
#include "engine/ui/IDragHandler.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UiEvent.h"

namespace engine {

/// A bar with a value between minValue and maxValue (the gear lever, a countdown, the slider
/// steering). The value is always inside the range, and a whole number with wholeNumbers; any
/// change — from the player, from SetValue, or from a range change that moves it — raises
/// onValueChanged with the new value, also from inside a handler of the same event (nested).
/// Setting the value it already has raises nothing.
///
/// The fill rectangle is stretched from the start to the value, the handle placed at the value.
/// A press sets the value at the finger and a drag follows it, measured along the handle's
/// parent rectangle (the fill's parent without a handle, else the slider's own); a press on the
/// handle keeps the finger's offset so the handle does not jump.
class Slider : public Selectable, public IDragHandler {
public:
    enum class Direction { LeftToRight, RightToLeft, BottomToTop, TopToBottom };

    Ref<RectTransform> fillRect;
    Ref<RectTransform> handleRect;
    Direction direction = Direction::LeftToRight;
    UiEvent<float> onValueChanged;

    float minValue() const { return min_; }
    float maxValue() const { return max_; }
    bool wholeNumbers() const { return wholeNumbers_; }
    float value() const { return value_; }
    /// 0 … 1 along the range; 0 when the range is empty.
    float normalizedValue() const;

    void SetMinValue(float v);
    void SetMaxValue(float v);
    void SetWholeNumbers(bool whole);
    /// A value that is not a number is ignored.
    void SetValue(float v);
    void SetValueWithoutNotify(float v);
    void SetNormalizedValue(float n);

    /// Puts the fill and the handle where the value says.
    void UpdateVisuals();

    void Start() override;
    void OnEnable() override;
    void OnPointerDown(PointerEventData& eventData) override;
    void OnDrag(PointerEventData& eventData) override;

private:
    void Set(float v, bool notify);
    float Clamp(float v) const;
    void UpdateDrag(const PointerEventData& eventData);
    int axis() const;
    bool reversed() const;

    float min_ = 0.0f;
    float max_ = 1.0f;
    bool wholeNumbers_ = false;
    float value_ = 0.0f;
    glm::vec2 pressOffset_{0.0f};
};

}  // namespace engine

/*
 * Holds a value in a range and converts between it, the bar's anchors and the finger's position.
 * Value changes meet in Set, which clamps, stores, redraws and then notifies. A drag takes the
 * opposite way to the picture: UpdateDrag turns the screen point into a fraction of the track, and
 * SetNormalizedValue maps that to the range and passes it on to Set.
 */
#include "engine/ui/Slider.h"

#include "engine/core/GameObject.h"

#include <algorithm>
#include <cmath>

namespace engine {

float Slider::Clamp(float v) const {
    // std::clamp needs its bounds in order, and the range may run backwards, for good or while the
    // two ends are being set one after the other.
    v = std::clamp(v, std::min(min_, max_), std::max(min_, max_));
    return wholeNumbers_ ? std::round(v) : v;
}

float Slider::normalizedValue() const {
    if (min_ == max_) return 0.0f;
    // Also works for a backward range: from 10 to 0, value 7 gives -3 / -10 = 0.3.
    return std::clamp((value_ - min_) / (max_ - min_), 0.0f, 1.0f);
}

void Slider::Set(float v, bool notify) {
    // NaN equals nothing, itself included, so it would pass the equality test below and be stored.
    if (std::isnan(v)) return;
    const float next = Clamp(v);
    if (next == value_) return;
    value_ = next;
    UpdateVisuals();
    // Comes last, so a handler reads the new value and may set another one from inside the call.
    if (notify) onValueChanged.Invoke(value_);
}

void Slider::SetValue(float v) { Set(v, true); }
void Slider::SetValueWithoutNotify(float v) { Set(v, false); }

void Slider::SetNormalizedValue(float n) { SetValue(std::lerp(min_, max_, std::clamp(n, 0.0f, 1.0f))); }

// A range change re-clamps the value, and the bar shows the new proportion even when the value
// itself stays.
void Slider::SetMinValue(float v) {
    if (std::isnan(v)) return;
    min_ = v;
    Set(value_, true);
    UpdateVisuals();
}

void Slider::SetMaxValue(float v) {
    if (std::isnan(v)) return;
    max_ = v;
    Set(value_, true);
    UpdateVisuals();
}

void Slider::SetWholeNumbers(bool whole) {
    wholeNumbers_ = whole;
    Set(value_, true);
    UpdateVisuals();
}

int Slider::axis() const { return direction == Direction::LeftToRight || direction == Direction::RightToLeft ? 0 : 1; }

bool Slider::reversed() const { return direction == Direction::RightToLeft || direction == Direction::TopToBottom; }

void Slider::UpdateVisuals() {
    const int a = axis();
    const float n = normalizedValue();
    if (RectTransform* fill = fillRect.get()) {
        glm::vec2 lo(0.0f), hi(1.0f);
        // A reversed bar grows from the far end: at 0.3 the fill spans 0.7 to 1, otherwise 0 to
        // 0.3.
        if (reversed())
            lo[a] = 1.0f - n;
        else
            hi[a] = n;
        fill->anchorMin = lo;
        fill->anchorMax = hi;
    }
    if (RectTransform* handle = handleRect.get()) {
        glm::vec2 lo(0.0f), hi(1.0f);
        // Equal anchors pin the handle to a point along the axis, while across it the handle
        // stretches with its parent.
        lo[a] = hi[a] = reversed() ? 1.0f - n : n;
        handle->anchorMin = lo;
        handle->anchorMax = hi;
    }
}

// Also at Start: fill and handle may be wired after the slider was added.
void Slider::Start() { UpdateVisuals(); }

void Slider::OnEnable() {
    Selectable::OnEnable();
    UpdateVisuals();
}

void Slider::OnPointerDown(PointerEventData& eventData) {
    if (!IsInteractable()) return;
    Selectable::OnPointerDown(eventData);
    eventData.useDragThreshold = false;  // the handle follows the finger from the first pixel
    // Clears the grip of an earlier press, or a press on the bare track would land beside the
    // finger.
    pressOffset_ = glm::vec2(0.0f);
    if (RectTransform* handle = handleRect.get(); handle && handle->ContainsScreenPoint(eventData.position)) {
        // Measured from the handle's pivot, the point that its anchors place.
        if (auto local = handle->ScreenToLocal(eventData.position)) pressOffset_ = *local;
    } else {
        UpdateDrag(eventData);
    }
}

void Slider::OnDrag(PointerEventData& eventData) {
    if (IsInteractable()) UpdateDrag(eventData);
}

void Slider::UpdateDrag(const PointerEventData& eventData) {
    const RectTransform* track = nullptr;
    if (handleRect) track = handleRect->parentRect();
    if (!track && fillRect) track = fillRect->parentRect();
    if (!track) track = GetComponent<RectTransform>();
    const int a = axis();
    const Rect r = track->rect();
    // A track without length would mean dividing by zero below.
    if (r.size()[a] <= 0.0f) return;
    const std::optional<glm::vec2> local = track->ScreenToLocal(eventData.position);
    if (!local) return;
    // On a track from -100 to 100, a finger at 20 that gripped the handle 5 past its pivot gives
    // (20 + 100 - 5) / 200 = 0.575. The clamp holds the value at an end when the finger runs past
    // it.
    const float n = std::clamp((*local - r.min() - pressOffset_)[a] / r.size()[a], 0.0f, 1.0f);
    SetNormalizedValue(reversed() ? 1.0f - n : n);
}

}  // namespace engine

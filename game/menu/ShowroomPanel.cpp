/*
 * Writes a car's data into the showroom's bars, texts and class tabs. SetRanges fixes the scale of
 * the bars from two cars, and Describe then places one car's current values on it, so the bars of
 * different cars can be compared. Describe also fills the hidden or visible price text, while
 * ShowPrice decides whether it is seen.
 */
#include "game/menu/ShowroomPanel.h"

#include "game/menu/MenuManagement.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"

#include <algorithm>

namespace {

void Range(const engine::Ref<engine::Slider>& slider, float low, float high) {
    if (!slider) return;
    // Widen first: a new range entirely above the old one would otherwise clamp against the old top.
    slider->SetMaxValue(std::max(high, slider->maxValue()));
    // From 0–1 to 70–500 the top is already 500 when the bottom rises to 70. From 0–500 to 10–80
    // the top stays 500 until the last call.
    slider->SetMinValue(low);
    slider->SetMaxValue(high);
}

void Value(const engine::Ref<engine::Slider>& slider, float value) {
    if (slider) slider->SetValue(value);
}

}  // namespace

void ShowroomPanel::SetRanges(const Car& first, const Car& top) {
    // A first-car minimum of 200 starts the bar at 140, so even that car's lowest value shows some
    // fill.
    Range(engineSlider, first.minEngineTorque * kRangeFloor, top.maxEngineTorque);
    Range(brakeSlider, first.minBrakePower * kRangeFloor, top.maxBrakePower);
    Range(controlSlider, first.minSteerAngle * kRangeFloor, top.maxSteerAngle);
    Range(gasTankSlider, kTankFloor, top.MAX_GASOLINE_TANK_SIZE);
}

void ShowroomPanel::Describe(const Car& car) {
    Value(engineSlider, car.currentEngineTorque);
    Value(brakeSlider, car.currentBrakePower);
    Value(controlSlider, car.currentSteerAngle);
    Value(gasTankSlider, car.currentGasolineTankSize);
    if (carNameText) carNameText->text = car.carName;
    if (priceText) priceText->text = MenuManagement::FormatCoins(car.neededCoinForUnlock);
    OpenClass(static_cast<int>(car.carClass));
}

void ShowroomPanel::ShowPrice(bool shown) {
    if (priceText) priceText->gameObject().SetActive(shown);
}

void ShowroomPanel::OpenClass(int carClass) {
    // Cleared before the index check, so at most one tab is highlighted and an unknown class
    // leaves none.
    ResetColor();
    if (carClass < 0 || carClass >= static_cast<int>(classList.size())) return;
    if (engine::Image* tab = classList[static_cast<size_t>(carClass)].get()) tab->colour = classImageSelectedColor;
}

void ShowroomPanel::ResetColor() {
    for (const auto& tab : classList)
        if (tab) tab->colour = classImageDefaultColor;
}

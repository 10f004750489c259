#pragma once

#include "game/data/Car.h"

#include "engine/core/Ref.h"

#include <glm/vec4.hpp>

#include <vector>

namespace engine {
class Image;
class Slider;
class Text;
}

// What the menu tells about the car on show: its name, its price while it is not owned, the four
// performance bars against the range of the whole showroom, and the tab of its class. Holds no
// state of its own beyond the widgets the scene wires in; every field may be left empty.
class ShowroomPanel {
public:
    engine::Ref<engine::Slider> engineSlider, brakeSlider, controlSlider, gasTankSlider;
    engine::Ref<engine::Text> carNameText, priceText;
    std::vector<engine::Ref<engine::Image>> classList;  ///< the five class tabs, index = CarClass (A = 0 … E = 4)
    glm::vec4 classImageDefaultColor{1.0f, 1.0f, 1.0f, 1.0f};
    glm::vec4 classImageSelectedColor{1.0f, 0.71f, 0.15f, 1.0f};

    static constexpr float kRangeFloor = 0.7f;  ///< bars start at this share of the first car's minimum
    static constexpr float kTankFloor = 10.0f;  ///< litres, where the tank bar starts

    /// Bar ranges from the first car's minimums (× kRangeFloor) to the `top` car's maximums.
    void SetRanges(const Car& first, const Car& top);
    /// Name, price and bars of `car`, and its class tab.
    void Describe(const Car& car);
    /// The price is shown exactly while the car on show is not owned.
    void ShowPrice(bool shown);
    void OpenClass(int carClass);
    void ResetColor();
};

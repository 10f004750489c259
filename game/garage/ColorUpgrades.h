#pragma once

#include "game/garage/GarageMenuSeams.h"

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

#include <glm/vec4.hpp>

#include <array>
#include <cstddef>
#include <string>
#include <vector>

namespace engine {
class Button;
class GameObject;
}

// The garage's paint shop: a row of colour buttons and a buy panel. Tapping a colour previews it
// on the car on show; a colour bought for that car is selected at once ("CarColor"+car name), one
// not bought asks to be bought first. Ownership is the car's record in the profile.
//
// The car on show comes from the showroom: `selectedCars` (its body) on every change of car, its
// catalogue index through `menu.shownCar`.
class ColorUpgrades : public engine::Behaviour {
public:
    engine::Ref<engine::GameObject> selectedCars;  ///< body of the car on show (carries bodyMaterial)
    std::vector<glm::vec4> color;                  ///< "_Color" of each colour index
    std::vector<glm::vec4> emissionColor;          ///< "_EmissionColor" of each colour index
    std::vector<float> priceList;                  ///< coins
    std::vector<engine::Ref<engine::Button>> colorButtons;  ///< one per colour index
    std::vector<bool> isPurchased;                 ///< for the car on show, one per button
    int selectedIndex = 0;                         ///< the colour last tapped
    engine::Ref<engine::GameObject> buyPanel;
    engine::Ref<engine::Button> buyButton, closeButton;
    GarageMenuSeams menu;

    /// Child of a colour button that carries its "selected" marker.
    static constexpr std::size_t kMarkerChild = 2;
    /// Colour index of the first ten profile cars on a fresh installation.
    static constexpr std::array<int, 10> kDefaultColors{2, 5, 12, 1, 10, 16, 13, 15, 14, 6};

    void Start() override;

    void changeColor(int colorIndex);
    void SelectOrPurchaseColor();
    void PurchaseColor();
    /// Back to the stored colour of the car; the close button also hides the panel.
    void CancelPurchase();
    void BuyPanel(bool isOpen);
    void CheckColorEveryCar(const std::string& CarName);
    void PaintCar(const std::string& CarName);
    void selectedUiOpen(int selected);
    /// Once per installation: the default colour of the first ten profile cars, when the first
    /// of them has no "CarColor" key yet.
    void WriteDefaultColors();

private:
    bool Known(int index) const;
    void Paint(int index);
    std::string CarName() const;
};

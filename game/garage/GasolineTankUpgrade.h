#pragma once

#include "game/garage/GarageMenuSeams.h"

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

#include <array>

namespace engine {
class Button;
class GameObject;
class Slider;
class Text;
}
class FuelStation;

// The garage's fuel-tank shop: five steps of kTankStep litres for the car on show, each at
// `gasUpgradePrice`. The tank size is "GasolineTank" + car index (set to the catalogue's base the
// first time the car is shown); a step sets the fuel to the base size, whatever was in the tank.
class GasolineTankUpgrade : public engine::Behaviour {
public:
    static constexpr int kMaxSteps = 5;
    static constexpr float kTankStep = 2.0f;  ///< litres per step

    engine::Ref<FuelStation> fuelStation;       ///< the fuel view refreshed after a step
    GarageMenuSeams menu;
    float gasUpgradePrice = 2500.0f;            ///< coins per step
    std::array<float, kMaxSteps> upgradePrices{};  ///< filled at start; nothing reads it
    engine::Ref<engine::Button> gasolineUpgradeButton;  ///< "+"
    engine::Ref<engine::GameObject> gasolineUpgradeFinishImage;
    engine::Ref<engine::Slider> gasolineTankSlider;
    engine::Ref<engine::GameObject> buyPanel;
    engine::Ref<engine::Text> gasolineTankUpgradePrice;
    engine::Ref<engine::Button> buyGasUpgradeButton;
    float lerpSeconds = 0.001f;  ///< s
    float lerpTime = 1.2f;

    void Start() override;
    /// The tank view of car `carIndex` (the car on show).
    void CalculateValues(int carIndex);
    void UpgradeGasTank();
    void OpenPanel(bool isOpen);
    void BuyGasTankUpgrade();
    void WriteValues();
};

#pragma once

#include "game/garage/GarageMenuSeams.h"

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

#include <string>

namespace engine {
class Button;
class GameObject;
class Text;
}

// The garage's parking-sensor shop: the front and the rear sensor of the car on show, bought once
// each ("FrontSensor" / "RearSensor" + car name). The level switches bought sensors on at its start.
class SensorUpgrades : public engine::Behaviour {
public:
    engine::Ref<engine::Button> frontSensorBuyButton, rearSensorBuyButton;  ///< "+"
    GarageMenuSeams menu;
    float frontSensorPrice = 2500.0f;  ///< coins
    float rearSensorPrice = 2500.0f;   ///< coins
    engine::Ref<engine::Text> frontSensorPriceText, rearSensorPriceText;
    engine::Ref<engine::GameObject> frontSensorPurchasedImage, rearSensorPurchasedImage;
    engine::Ref<engine::GameObject> frontSensorBuyPanel, rearSensorBuyPanel;

    void Start() override;
    void CheckSensorStatus();
    void OpenFrontSensorPanel();
    void OpenRearSensorPanel();
    void BuyFrontSensor();
    void BuyRearSensor();

private:
    /// Name of the car on show; empty when the catalogue has no such car.
    std::string ShownCarName() const;
};

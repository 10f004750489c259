#pragma once

#include "game/data/Car.h"
#include "game/data/PrefKey.h"
#include "game/garage/GarageMenuSeams.h"

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"

#include <array>
#include <string>
#include <string_view>
#include <vector>

namespace engine {
class Button;
class GameObject;
class Slider;
class Text;
}
class FuelStation;

// The garage's car dealer and performance shop: buys the car on show with coins, chooses the car
// to drive, and sells five steps each of engine torque, brake torque and steering angle for it.
// Ownership and coins are the profile's; the upgraded values are per-car keys ("EngineTorque",
// "BrakeTorque", "SteerAngle" + car name) that the level hands to the drive model at its start.
//
// A step adds a fifth of the catalogue's min–max range to the stored value, which starts from the
// catalogue's current value when the car is first shown: five steps may end above the maximum.
class CarUpgradesAndPurchase : public engine::Behaviour {
public:
    static constexpr int kMaxSteps = 5;
    static constexpr size_t kTopCar = 9;  ///< the bars' scale: the tenth car's maximums

    GarageMenuSeams menu;
    engine::Ref<FuelStation> fuelStation;
    float engineUpgradePrice = 5000.0f;  ///< coins per step
    float brakeUpgradePrice = 5000.0f;   ///< coins per step
    float steerUpgradePrice = 5000.0f;   ///< coins per step
    engine::Ref<engine::Slider> engineUpgradeSlider, brakeUpgradeSlider, steerUpgradeSlider;
    engine::Ref<engine::Button> buyButton;
    engine::Ref<engine::Button> engineUpgradeButton, brakeUpgradeButton, steerUpgradeButton;
    engine::Ref<engine::Button> buyEngineUpgradeButton, buyBrakeUpgradeButton, buySteerUpgradeButton;
    engine::Ref<engine::GameObject> engineUpgradeFinishImage, brakeUpgradeFinishImage, steerUpgradeFinishImage;
    engine::Ref<engine::GameObject> engineBuyPanel, brakeBuyPanel, steerBuyPanel;
    engine::Ref<engine::Text> engineUpgradePriceText, brakeUpgradePriceText, controlUpgradePriceText;
    engine::Ref<engine::GameObject> UnlockedImageCarClass;  ///< lock over a car of a locked class
    engine::Ref<engine::GameObject> choosedCarImage;        ///< the car in use
    engine::Ref<engine::GameObject> buyImage, nextImage;    ///< icons on the buy button
    engine::Ref<engine::Text> carLockedSeasonText;
    engine::Ref<engine::GameObject> menuPanel, garagePanel;
    int usedCar = 0;             ///< catalogue index of the car in use ("SelectedCar")
    float lerpSeconds = 0.0001f; ///< s between bar steps: in effect one frame
    float lerpTime = 1.5f;       ///< bar speed: fraction of the way per second

    void Start() override;

    // ---- the showroom's refresh, in this order ------------------------------------------------------
    void CheckCar();
    void CalculateValues(const std::string& carName);
    void CheckUpgrades();
    /// The prices into the confirm buttons and the price texts (a finished line shows its price
    /// until the next CheckUpgrades).
    void WriteUpgradeValues();

    // ---- buttons -------------------------------------------------------------------------------------
    void PurchaseCar();
    void UpgradeEngineTorque() { OpenIfNotFinished(Line::Engine); }
    void UpgradeBrakePower() { OpenIfNotFinished(Line::Brake); }
    void UpgradeSteerAngle() { OpenIfNotFinished(Line::Steer); }
    void BuyEngineUpgrade() { BuyUpgrade(Line::Engine); }
    void BuyBrakeUpgrade() { BuyUpgrade(Line::Brake); }
    void BuySteerUpgrade() { BuyUpgrade(Line::Steer); }
    void CloseEngineBuyPanel() { Panels(false, 0); }
    void CloseBrakeBuyPanel() { Panels(false, 1); }
    void CloseSteerAngle() { Panels(false, 2); }
    /// Panel 0 engine, 1 brake, 2 steer; other ids do nothing.
    void Panels(bool isOpen, int panelID);
    void UseCar();
    void GoBack();
    void ReturnToMenu();

    // ---- called by others ------------------------------------------------------------------------------
    /// The first-start gift: car `index` for nothing, class E unlocked.
    void PurchaseCar(int index);
    /// A lucky-wheel prize: `cars[index]` owned with a full tank; `carClass` is not used.
    void GiveCarReward(int index, int carClass, const std::vector<Car>& cars);

private:
    enum class Line { Engine = 0, Brake = 1, Steer = 2 };
    struct LineParts;

    LineParts Parts(Line line);
    void OpenIfNotFinished(Line line);
    void BuyUpgrade(Line line);
    void ShowLineFinished(Line line, bool finished);
    engine::Routine AnimateBar(engine::Ref<engine::Slider> bar, float target);
    int ShownCar() const;
    const Car* CatalogueCar(int index) const;
    void SetButtonText(const std::string& words);
    void RefreshFuel();

    std::array<engine::RoutineId, 3> barRoutines_{};
};

/*
 * Shows a car's stored tank size and step count and sells it a larger tank. UpgradeGasTank opens
 * the buy panel while steps remain; BuyGasTankUpgrade takes the coins, writes the new values to
 * Prefs and has CalculateValues redraw from them. Prefs is the shared state, so CalculateValues
 * has to run for a car before its first purchase: it stores the base size that the purchase adds
 * to.
 */
#include "game/garage/GasolineTankUpgrade.h"

#include "game/data/DataManager.h"
#include "game/data/Keys.h"
#include "game/data/Prefs.h"
#include "game/garage/FuelStation.h"
#include "game/garage/FuelText.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"

namespace {

// Null without a data manager or for an index outside the catalogue. The pointer refers into the
// catalogue's own vector, so it must not outlive a change to that vector.
const Car* CatalogueCar(int index) {
    if (!DataManager::instance) return nullptr;
    const auto& cars = DataManager::instance->carData.cars;
    if (index < 0 || index >= static_cast<int>(cars.size())) return nullptr;
    return &cars[static_cast<size_t>(index)];
}

void ButtonText(const engine::Ref<engine::Button>& button, const std::string& words) {
    if (!button) return;
    if (auto* text = button->GetComponentInChildren<engine::Text>(true)) text->text = words;
}

}  // namespace

void GasolineTankUpgrade::Start() {
    upgradePrices.fill(2500.0f);
    WriteValues();
}

void GasolineTankUpgrade::CalculateValues(int carIndex) {
    const Car* car = CatalogueCar(carIndex);
    if (!car) {
        engine::Log::Error("Tank shop: there is no catalogue car " + std::to_string(carIndex) + ".");
        return;
    }
    float tank = Prefs::Get(Keys::GasolineTank(carIndex));
    const int steps = Prefs::Get(Keys::GasTankUpgradeIndex(carIndex));
    // Zero stands for a size not stored yet.
    if (tank == 0.0f) {
        tank = car->currentGasolineTankSize;
        Prefs::Set(Keys::GasolineTank(carIndex), tank);
    }
    if (gasolineTankSlider) {
        gasolineTankSlider->SetMinValue(0.0f);
        gasolineTankSlider->SetMaxValue(car->MAX_GASOLINE_TANK_SIZE);
        gasolineTankSlider->SetValue(tank);
    }
    const bool finished = steps >= kMaxSteps;
    ButtonText(gasolineUpgradeButton, finished ? "" : "+");
    if (gasolineUpgradeFinishImage) gasolineUpgradeFinishImage->SetActive(finished);
    if (gasolineTankUpgradePrice)
        gasolineTankUpgradePrice->text = finished ? "MAX. LEVEL" : FuelText::Truncated(gasUpgradePrice) + " C";
}

void GasolineTankUpgrade::UpgradeGasTank() {
    // The stored selection is the fallback when the menu has not plugged in shownCar.
    const int s = menu.ShownCar(Prefs::Get(Keys::SelectedCarIndex));
    if (Prefs::Get(Keys::GasTankUpgradeIndex(s)) < kMaxSteps) OpenPanel(true);
}

void GasolineTankUpgrade::OpenPanel(bool isOpen) {
    if (buyPanel) buyPanel->SetActive(isOpen);
}

void GasolineTankUpgrade::BuyGasTankUpgrade() {
    const int s = menu.ShownCar(Prefs::Get(Keys::SelectedCarIndex));
    const Car* car = CatalogueCar(s);
    if (!car) {
        engine::Log::Error("Tank shop: there is no catalogue car " + std::to_string(s) + " to upgrade.");
        return;
    }
    const float tank = Prefs::Get(Keys::GasolineTank(s));
    int steps = Prefs::Get(Keys::GasTankUpgradeIndex(s));
    if (steps < kMaxSteps) {
        // A refused payment leaves before the stored size and step count change. The instance is
        // not null here, since CatalogueCar returned a car.
        if (!DataManager::instance->playerData.LoseCash(gasUpgradePrice)) {
            OpenPanel(false);
            return;
        }
        Prefs::Set(Keys::GasolineTank(s), tank + kTankStep);
        Prefs::Set(Keys::GasTankUpgradeIndex(s), ++steps);
        // Runs after both writes because it reads the size and the step count back from Prefs.
        CalculateValues(s);
        Prefs::Set(Keys::CurrentGasoline(s), car->currentGasolineTankSize);
        OpenPanel(false);
        if (fuelStation) fuelStation->WriteCarGasolineValues();
    }
    // steps was raised above, so the purchase that takes it from 4 to 5 also lands here.
    if (steps >= kMaxSteps) {
        ButtonText(gasolineUpgradeButton, "");
        if (gasolineUpgradeFinishImage) gasolineUpgradeFinishImage->SetActive(true);
    }
}

void GasolineTankUpgrade::WriteValues() { ButtonText(buyGasUpgradeButton, FuelText::Truncated(gasUpgradePrice) + " C"); }

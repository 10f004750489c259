/*
 * Shows the fuel of the car on show and sells the litres it lacks. WriteCarGasolineValues reads
 * the store, fills the displays and derives the offer, kept in CalculatedGasSizeNeed and
 * CalculatedGasPrice. The price texts and the paid refills work from that offer, so it has to be
 * refreshed after a change of car and before either is used. Once a refill has been tried, it runs
 * the same refresh, so the next press meets the new fuel level.
 */
#include "game/garage/FuelStation.h"

#include "game/data/DataManager.h"
#include "game/data/Keys.h"
#include "game/data/Prefs.h"
#include "game/garage/FuelText.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"

namespace {

void Show(const engine::Ref<engine::GameObject>& object, bool visible) {
    if (object) object->SetActive(visible);
}

void SetText(const engine::Ref<engine::Text>& text, const std::string& words) {
    if (text) text->text = words;
}

void Fill(const engine::Ref<engine::Slider>& bar, float fuel, float tank) {
    if (!bar) return;
    // The range is set before the value, since a slider that clamps would otherwise measure the
    // fuel against the previous car's tank.
    bar->SetMinValue(0.0f);
    bar->SetMaxValue(tank);
    bar->SetValue(fuel);
}

// The refill button sits on the fuel display; the display's own tap is off while the button is
// there, so a finger on the button never also presses what is under it.
void ParentButton(const engine::Ref<engine::GameObject>& refill, bool enabled) {
    if (!refill) return;
    engine::Transform* parent = refill->transform().parent();
    if (!parent) return;
    if (auto* button = parent->gameObject().GetComponent<engine::Button>()) button->SetEnabled(enabled);
}

// Without a data manager the payment fails, so no fuel is handed out unpaid.
bool Pay(float coins) { return DataManager::instance && DataManager::instance->playerData.LoseCash(coins); }

}  // namespace

// The stored selection is used only while no showroom hook is set.
int FuelStation::ShownCar() const { return shownCar ? shownCar() : Prefs::Get(Keys::SelectedCarIndex); }

void FuelStation::WriteCarGasolineValues() {
    const int s = ShownCar();
    currentCarGasolineSize = Prefs::Get(Keys::CurrentGasoline(s));
    carGasolineDepotSize = Prefs::Get(Keys::GasolineTank(s));
    Fill(gasolineSliderCurrentCarGarage, currentCarGasolineSize, carGasolineDepotSize);
    Fill(gasolineSliderCurrentCarMenu, currentCarGasolineSize, carGasolineDepotSize);
    const std::string words =
        FuelText::Whole(currentCarGasolineSize) + "/" + FuelText::Shortest(carGasolineDepotSize) + " LT";
    SetText(selectedCarGasolineTextGarage, words);
    SetText(selectedCarGasolineTextMenu, words);
    CalculateGasolineByCar(currentCarGasolineSize, carGasolineDepotSize);
}

void FuelStation::CalculateGasolineByCar(float currentGas, float depotSize) {
    // Rounding keeps a nearly full tank from being offered a sliver of fuel. With a tank of 50,
    // fuel of 49.6 rounds to 50 and counts as full, while 49.25 rounds to 49 and offers 0.75
    // litres, 3.75 coins at 5 per litre.
    if (depotSize > FuelText::RoundHalfToEven(currentGas)) {
        CalculatedGasSizeNeed = depotSize - currentGas;
        CalculatedGasPrice = CalculatedGasSizeNeed * gasolineOneLiterPrice;
        ShowOffer(true);
        return;
    }
    // A tank that counts as full offers nothing: an offer kept from the car shown before would
    // sell that car's missing litres into this one's tank.
    CalculatedGasSizeNeed = 0.0f;
    CalculatedGasPrice = 0.0f;
    ShowOffer(false);
}

void FuelStation::ShowOffer(bool offered) {
    for (const auto* button : {&fuelBuyButtonGarage, &fuelBuyButtonMenu}) {
        Show(*button, offered);
        ParentButton(*button, !offered);
    }
}

void FuelStation::WritePriceOneLiter() {
    const std::string price = FuelText::Truncated(gasolineOneLiterPrice);
    SetText(oneLiterPriceText, price + " C");
    SetText(oneLiterPriceTextMenu, "1 L= " + price + " C");
}

void FuelStation::WritePriceFiveLiter() {
    const float whole = static_cast<float>(static_cast<long long>(gasolineOneLiterPrice));
    // Below five litres the offer shrinks to what is missing: 3.5 litres at 5 coins show as 17.5.
    // The need comes from the last CalculateGasolineByCar, which must have run for this car.
    if (CalculatedGasSizeNeed >= 5.0f) {
        const std::string five = FuelText::Shortest(5.0f * whole);
        SetText(fiveLiterPriceText, five + " C");
        SetText(fiveLiterPriceTextMenu, "5 L= " + five + " C");
        return;
    }
    SetText(fiveLiterPriceText, FuelText::Shortest(CalculatedGasSizeNeed * whole) + " C");
    SetText(fiveLiterPriceTextMenu, FuelText::Shortest(CalculatedGasSizeNeed) + " L= " +
                                        FuelText::Shortest(CalculatedGasSizeNeed * gasolineOneLiterPrice) + " C");
}

// Prints the price left by the last CalculateGasolineByCar, so it has to follow that call.
void FuelStation::WritePriceFullLiter() {
    const std::string price = FuelText::Truncated(CalculatedGasPrice) + " C";
    SetText(fullLiterPriceText, price);
    SetText(fullLiterPriceTextMenu, price);
}

// Adds to the stored fuel rather than to the displayed copy. Nothing is capped here: the callers
// keep the tank from overflowing by passing no more than CalculatedGasSizeNeed.
void FuelStation::AddFuel(float litres) {
    const FloatKey key = Keys::CurrentGasoline(ShownCar());
    Prefs::Set(key, Prefs::Get(key) + litres);
}

void FuelStation::RefillGasolineOneLiter() {
    // With less than a litre missing, a whole one would overfill the tank, so nothing is charged.
    if (CalculatedGasSizeNeed < 1.0f) return;
    if (Pay(gasolineOneLiterPrice)) {
        AddFuel(1.0f);
        Show(GasolinePurchasedPanel, true);
        Show(GasolineOneLiterPurchasePanel, false);
    } else {
        engine::Log::Info("User money is not enough for one liter.");
    }
    WriteCarGasolineValues();
}

void FuelStation::RefillGasolineFiveLiter() {
    if (CalculatedGasSizeNeed >= 5.0f) {
        if (Pay(5.0f * gasolineOneLiterPrice)) {
            AddFuel(5.0f);
            Show(GasolineFiveLiterPurchasePanel, false);
            Show(GasolinePurchasedPanel, true);
        } else {
            engine::Log::Info("User money is not enough for five liter");
        }
    } else if (Pay(CalculatedGasSizeNeed * gasolineOneLiterPrice)) {
        AddFuel(CalculatedGasSizeNeed);
        Show(GasolineFiveLiterPurchasePanel, false);
    } else {
        engine::Log::Info("Price is not enough");
    }
    // Recomputes the offer whether or not the payment went through. From 12 missing litres, paid
    // presses leave 7, then 2, and the third sells just those 2.
    WriteCarGasolineValues();
}

void FuelStation::RefillGasolineFullWithPrice() {
    // Price and litres come from the same calculation, so the amount paid matches the amount
    // added.
    if (Pay(CalculatedGasPrice)) {
        AddFuel(CalculatedGasSizeNeed);
        Show(GasolineFullLiterPurchasePanel, false);
        Show(GasolinePurchasedPanel, true);
    } else {
        engine::Log::Info("User money is not enough for full liter.");
    }
    WriteCarGasolineValues();
}

void FuelStation::RefillGasolineFull() {
    const int s = ShownCar();
    // Copies the tank size instead of adding the missing litres, so the result does not depend on
    // how fresh the offer is. The index is read once, so both keys belong to the same car.
    Prefs::Set(Keys::CurrentGasoline(s), Prefs::Get(Keys::GasolineTank(s)));
    Show(gasolinePopupMenu, false);
    WriteCarGasolineValues();
}

// Only requests the video and adds no fuel itself; the fill is RefillGasolineFull. Without a hook
// the press is just logged.
void FuelStation::ShowRewardedForGasoline() {
    if (requestRewardedGas) {
        requestRewardedGas();
        return;
    }
    engine::Log::Info("Menu: no rewarded video is plugged in; the free fill is not offered by a video.");
}

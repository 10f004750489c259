/*
 * Drives the garage page: it shows whether the displayed car is for sale, owned, in use or locked,
 * and sells cars and their engine, brake and steering upgrades. Paid purchases go through the
 * profile's LoseCash first, and the goods follow only if it succeeds. Parts gathers the keys, Car
 * members and widgets of one upgrade line, so the three lines share the same display and purchase
 * code. CalculateValues then sets the bars from the stored figures, while AnimateBar moves a bar
 * after an upgrade. The optional `menu` hooks connect the page to the surrounding menu and are
 * tested before each call.
 */
#include "game/garage/CarUpgradesAndPurchase.h"

#include "game/data/CoinFeedback.h"
#include "game/data/DataManager.h"
#include "game/data/Keys.h"
#include "game/data/Prefs.h"
#include "game/garage/FuelStation.h"
#include "game/garage/FuelText.h"
#include "game/services/languageManager.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"

#include <algorithm>
#include <cmath>

namespace {

// A bar this close to its target has arrived; a Lerp alone only ever approaches it.
constexpr float kBarArrived = 0.01f;  // bar units (N·m or degrees)

void Show(const engine::Ref<engine::GameObject>& object, bool visible) {
    if (object) object->SetActive(visible);
}

void ButtonText(const engine::Ref<engine::Button>& button, const std::string& words) {
    if (!button) return;
    if (auto* text = button->GetComponentInChildren<engine::Text>(true)) text->text = words;
}

void SetText(const engine::Ref<engine::Text>& text, const std::string& words) {
    if (text) text->text = words;
}

// Without a language manager the key itself is shown, which is why the keys are readable English
// words.
std::string Translate(const std::string& key) {
    if (auto words = languageManager::Instance()) return words->Translate(key);
    return key;
}

std::string Price(float coins) { return FuelText::Truncated(coins) + " C"; }

void Range(const engine::Ref<engine::Slider>& bar, float max) {
    if (!bar) return;
    bar->SetMinValue(0.0f);
    bar->SetMaxValue(max);
}

}  // namespace

// Everything that differs between the upgrade lines. The pointers to Car members let one routine
// read the minimum, maximum and current figure of whichever line it is given. `steps` counts the
// upgrades bought, and `value` is the figure they have led to.
struct CarUpgradesAndPurchase::LineParts {
    float price;
    IntKey steps;
    FloatKey value;
    float Car::*min;
    float Car::*max;
    float Car::*current;
    engine::Ref<engine::GameObject> panel;
    engine::Ref<engine::Slider> bar;
    engine::Ref<engine::Button> plus;
    engine::Ref<engine::GameObject> finishImage;
    engine::Ref<engine::Text> priceText;
    engine::Ref<engine::Button> confirm;
};

// Builds a fresh set for the car on display at each call, so a result must not be reused after the
// shown car changes. Without a catalogue car the name is empty and the keys carry no car name. The
// initialisers follow the field order of LineParts.
CarUpgradesAndPurchase::LineParts CarUpgradesAndPurchase::Parts(Line line) {
    const Car* car = CatalogueCar(ShownCar());
    const std::string name = car ? car->carName : std::string();
    switch (line) {
        case Line::Engine:
            return {engineUpgradePrice, Keys::EngineUpgradeIndex(name), Keys::EngineTorque(name), &Car::minEngineTorque,
                    &Car::maxEngineTorque, &Car::currentEngineTorque, engineBuyPanel, engineUpgradeSlider,
                    engineUpgradeButton, engineUpgradeFinishImage, engineUpgradePriceText, buyEngineUpgradeButton};
        case Line::Brake:
            return {brakeUpgradePrice, Keys::BrakeUpgradeIndex(name), Keys::BrakeTorque(name), &Car::minBrakePower,
                    &Car::maxBrakePower, &Car::currentBrakePower, brakeBuyPanel, brakeUpgradeSlider, brakeUpgradeButton,
                    brakeUpgradeFinishImage, brakeUpgradePriceText, buyBrakeUpgradeButton};
        case Line::Steer:
            break;
    }
    // Steering is returned after the switch, so the function has a result on every path.
    return {steerUpgradePrice, Keys::SteerUpgradeIndex(name), Keys::SteerAngle(name), &Car::minSteerAngle,
            &Car::maxSteerAngle, &Car::currentSteerAngle, steerBuyPanel, steerUpgradeSlider, steerUpgradeButton,
            steerUpgradeFinishImage, controlUpgradePriceText, buySteerUpgradeButton};
}

int CarUpgradesAndPurchase::ShownCar() const { return menu.ShownCar(Prefs::Get(Keys::SelectedCarIndex)); }

// A non-null result also proves that the DataManager is alive; the purchase methods rely on this
// when they use DataManager::instance without testing it again.
const Car* CarUpgradesAndPurchase::CatalogueCar(int index) const {
    if (!DataManager::instance) return nullptr;
    const auto& cars = DataManager::instance->carData.cars;
    if (index < 0 || index >= static_cast<int>(cars.size())) return nullptr;
    return &cars[static_cast<size_t>(index)];
}

void CarUpgradesAndPurchase::SetButtonText(const std::string& words) { ButtonText(buyButton, words); }

void CarUpgradesAndPurchase::RefreshFuel() {
    if (fuelStation) fuelStation->WriteCarGasolineValues();
}

void CarUpgradesAndPurchase::Start() {
    CheckUpgrades();
    WriteUpgradeValues();
}

// ---- the showroom's refresh ---------------------------------------------------------------------------

void CarUpgradesAndPurchase::CheckCar() {
    const int s = ShownCar();
    const Car* car = CatalogueCar(s);
    if (!car) {
        engine::Log::Error("Garage: there is no catalogue car " + std::to_string(s) + " to show.");
        return;
    }
    const bool owned = Prefs::Get(Keys::Car(car->carName)) == 1;
    auto fuelBar = [this](bool shown) {
        if (menu.garageFuelBar) menu.garageFuelBar(shown);
    };
    auto closePrice = [this] {
        if (menu.closePriceText) menu.closePriceText();
    };
    auto showNext = [&] {
        SetButtonText(Translate("Next"));
        Show(buyImage, false);
        Show(nextImage, true);
        closePrice();
    };
    auto showBuy = [&] {
        SetButtonText(Translate("Buy"));
        fuelBar(false);
        Show(buyImage, true);
        Show(nextImage, false);
    };

    // With the class unlocked, ownership decides between \"Next\" and \"Buy\". The test for the
    // car in use comes afterwards because it has to override both.
    if (Prefs::Get(Keys::CarClassUnlocked(car->carClass)) == 1) {
        Show(UnlockedImageCarClass, false);
        if (owned) {
            fuelBar(true);
            showNext();
        } else {
            showBuy();
        }
        // For an owned car that is in use, the caption has just become \"Next\" and is now
        // replaced by \"Selected\", with both button images hidden.
        if (s == usedCar) {
            Show(choosedCarImage, true);
            SetButtonText(Translate("Selected"));
            Show(nextImage, false);
            Show(buyImage, false);
            return;
        }
        Show(choosedCarImage, false);
        if (!owned) {
            showBuy();
            return;
        }
        showNext();
        return;
    }
    // The class is still locked here. A car won as a prize skips the lock and is offered for use;
    // any other car shows the season that opens its class.
    if (Prefs::Get(Keys::RewardCar(car->carName)) != 1) {
        SetButtonText(" ");
        Show(UnlockedImageCarClass, true);
        Show(choosedCarImage, false);
        fuelBar(false);
        Show(buyImage, false);
        Show(nextImage, false);
        static constexpr const char* kSeasonByClass[] = {"Season 5", "Season 4", "Season 3", "Season 2"};
        const int carClass = static_cast<int>(car->carClass);
        // Class number 0 gives \"Season 5\" and 3 gives \"Season 2\"; a number outside 0 to 3
        // leaves the text unchanged.
        if (carClass >= 0 && carClass < 4) SetText(carLockedSeasonText, Translate(kSeasonByClass[carClass]));
        return;
    }
    Show(UnlockedImageCarClass, false);
    Show(choosedCarImage, false);
    showNext();
}

// Keys are built from carName, but first-time figures come from the car on display, so both must
// be the same car. GiveCarReward switches the shown car around its call for this reason.
void CarUpgradesAndPurchase::CalculateValues(const std::string& carName) {
    if (!DataManager::instance) return;
    const auto& cars = DataManager::instance->carData.cars;
    const Car* shown = CatalogueCar(ShownCar());
    // An empty catalogue has to leave here, because size() - 1 below would wrap round to a huge
    // number.
    if (!shown || cars.empty()) return;
    // A short catalogue takes its last car as the top of the scale, like the showroom's bars.
    const Car& top = cars[std::min(kTopCar, cars.size() - 1)];
    auto fill = [&](const engine::Ref<engine::Slider>& bar, const FloatKey& key, float Car::*max, float Car::*current) {
        float value = Prefs::Get(key);
        // Zero means that nothing has been stored yet. The catalogue figure is then written as the
        // starting value, so later upgrades build on it.
        if (value == 0.0f) {
            value = shown->*current;
            Prefs::Set(key, value);
        }
        // The scale ends at the top car's maximum, not this car's, so bars can be compared from
        // one car to the next.
        Range(bar, top.*max);
        if (bar) bar->SetValue(value);
    };
    fill(engineUpgradeSlider, Keys::EngineTorque(carName), &Car::maxEngineTorque, &Car::currentEngineTorque);
    fill(brakeUpgradeSlider, Keys::BrakeTorque(carName), &Car::maxBrakePower, &Car::currentBrakePower);
    fill(steerUpgradeSlider, Keys::SteerAngle(carName), &Car::maxSteerAngle, &Car::currentSteerAngle);
}

void CarUpgradesAndPurchase::ShowLineFinished(Line line, bool finished) {
    LineParts parts = Parts(line);
    ButtonText(parts.plus, finished ? "" : "+");
    Show(parts.finishImage, finished);
}

void CarUpgradesAndPurchase::CheckUpgrades() {
    for (Line line : {Line::Engine, Line::Brake, Line::Steer}) {
        LineParts parts = Parts(line);
        // Uses >= so that a stored count above the limit still reads as finished.
        const bool finished = Prefs::Get(parts.steps) >= kMaxSteps;
        ShowLineFinished(line, finished);
        SetText(parts.priceText, finished ? "MAX. LEVEL" : Price(parts.price));
    }
}

void CarUpgradesAndPurchase::WriteUpgradeValues() {
    for (Line line : {Line::Engine, Line::Brake, Line::Steer}) {
        LineParts parts = Parts(line);
        ButtonText(parts.confirm, Price(parts.price));
        SetText(parts.priceText, Price(parts.price));
    }
}

// ---- purchases ------------------------------------------------------------------------------------------

void CarUpgradesAndPurchase::PurchaseCar() {
    const int s = ShownCar();
    const Car* car = CatalogueCar(s);
    if (!car) {
        engine::Log::Error("Garage: there is no catalogue car " + std::to_string(s) + " to buy.");
        return;
    }
    const std::string name = car->carName;
    if (Prefs::Get(Keys::Car(name)) == 1) {
        // Both keys are written before the pending level is started, so the choice is already
        // stored when that hook runs.
        Prefs::Set(Keys::SelectedCarIndex, s);
        Prefs::Set(Keys::SelectedCar, s);
        if (menu.startPendingLevel) menu.startPendingLevel();
        usedCar = s;
        Show(choosedCarImage, true);
        SetButtonText(Translate("Selected"));
        Show(nextImage, false);
        ReturnToMenu();
    } else if (DataManager::instance->playerData.LoseCash(car->neededCoinForUnlock)) {
        if (!DataManager::instance->playerData.BuyCar(s)) {
            // The coins went, the car did not: they come back, so a failed purchase costs nothing.
            DataManager::instance->playerData.GainCoin(car->neededCoinForUnlock);
            CalculateValues(name);
            return;
        }
        SetButtonText(Translate("Next"));
        CoinFeedback::RefreshCoinText();
        // A bought car comes with a full tank.
        Prefs::Set(Keys::CurrentGasoline(s), car->currentGasolineTankSize);
        RefreshFuel();
        if (menu.garageFuelBar) menu.garageFuelBar(true);
        if (menu.closePriceText) menu.closePriceText();
        Show(buyImage, false);
        Show(nextImage, true);
        if (menu.purchaseSound) menu.purchaseSound();
    }
    CalculateValues(name);
}

// Hands over a catalogue car without charge and opens class E along with it. If the car is already
// owned, it only becomes the selected one.
void CarUpgradesAndPurchase::PurchaseCar(int index) {
    const Car* car = CatalogueCar(index);
    if (!car) {
        engine::Log::Error("Garage: there is no catalogue car " + std::to_string(index) + " to give.");
        return;
    }
    Prefs::Set(Keys::CarClassE, 1);
    Show(UnlockedImageCarClass, false);
    if (Prefs::Get(Keys::Car(car->carName)) == 1) {
        Prefs::Set(Keys::SelectedCarIndex, index);
        ReturnToMenu();
    } else {
        // A price of 0 takes no coins but brings the profile's balance into line with the stored
        // one.
        DataManager::instance->playerData.LoseCash(0.0f);
        DataManager::instance->playerData.BuyCar(index);
        SetButtonText(Translate("Next"));
        CoinFeedback::RefreshCoinText();
        Prefs::Set(Keys::CurrentGasoline(index), car->currentGasolineTankSize);
        RefreshFuel();
        Show(buyImage, false);
        Show(nextImage, true);
        if (menu.closePriceText) menu.closePriceText();
    }
    CalculateValues(car->carName);
}

// Here `index` is a position in the prize pool, while the fuel keys need a catalogue index, so the
// prize is looked up again by name. A prize at pool position 0 may be catalogue car 7, and the
// tank is then stored for car 7.
void CarUpgradesAndPurchase::GiveCarReward(int index, int, const std::vector<Car>& cars) {
    if (!DataManager::instance || index < 0 || index >= static_cast<int>(cars.size())) {
        engine::Log::Error("Garage: no prize car at position " + std::to_string(index) + "; nothing given.");
        return;
    }
    Show(UnlockedImageCarClass, false);
    DataManager::instance->playerData.BuyCarFromReward(index, cars);
    CoinFeedback::RefreshCoinText();
    const Car& prize = cars[static_cast<size_t>(index)];
    const auto& catalogue = DataManager::instance->carData.cars;
    const auto found = std::find_if(catalogue.begin(), catalogue.end(),
                                    [&](const Car& car) { return car.carName == prize.carName; });
    if (found == catalogue.end()) {
        engine::Log::Error("Garage: the prize " + prize.carName + " is not in the catalogue; it has no tank.");
        return;
    }
    const int c = static_cast<int>(found - catalogue.begin());
    const int shown = ShownCar();
    // Shows the prize for a moment so that RefreshFuel and CalculateValues work on it; the car
    // displayed before is put back at the end.
    if (menu.setShownCar) menu.setShownCar(c);
    Prefs::Set(Keys::CurrentGasoline(c), prize.currentGasolineTankSize);
    // Tank size and fuel get the same amount, so the prize starts with a full tank.
    Prefs::Set(Keys::GasolineTank(c), prize.currentGasolineTankSize);
    RefreshFuel();
    CalculateValues(prize.carName);
    if (menu.setShownCar) menu.setShownCar(shown);
}

void CarUpgradesAndPurchase::OpenIfNotFinished(Line line) {
    // The cast relies on Line being numbered as Panels expects: 0 for engine, 1 for brake and 2
    // for steering.
    if (Prefs::Get(Parts(line).steps) < kMaxSteps) Panels(true, static_cast<int>(line));
}

void CarUpgradesAndPurchase::Panels(bool isOpen, int panelID) {
    switch (panelID) {
        case 0: Show(engineBuyPanel, isOpen); break;
        case 1: Show(brakeBuyPanel, isOpen); break;
        case 2: Show(steerBuyPanel, isOpen); break;
        default: break;
    }
}

// Sells one step of a line: pays, raises the stored figure, starts the bar moving and counts the
// step. A refused payment changes neither the figure nor the count.
void CarUpgradesAndPurchase::BuyUpgrade(Line line) {
    const Car* car = CatalogueCar(ShownCar());
    if (!car) {
        engine::Log::Error("Garage: there is no catalogue car " + std::to_string(ShownCar()) + " to upgrade.");
        return;
    }
    LineParts parts = Parts(line);
    int steps = Prefs::Get(parts.steps);
    // The step limit is tested first, so a finished line never reaches LoseCash and costs nothing.
    if (steps < kMaxSteps && DataManager::instance->playerData.LoseCash(parts.price)) {
        float value = Prefs::Get(parts.value);
        // A line with no stored figure starts from the car's minimum before the step is added.
        if (value == 0.0f) {
            Prefs::Set(parts.value, car->*parts.min);
            value = Prefs::Get(parts.value);
        }
        Range(parts.bar, car->*parts.max);
        // Each step adds an equal share of the car's range. With a minimum of 200, a maximum of
        // 300 and a limit of 5 steps, a share is 20, so 240 becomes 260.
        const float next = value + (car->*parts.max - car->*parts.min) / static_cast<float>(kMaxSteps);
        const size_t i = static_cast<size_t>(line);
        // An earlier animation of this bar is stopped first; otherwise two routines would pull it
        // towards different targets. An id of 0 means none was started.
        if (barRoutines_[i] != 0) StopCoroutine(barRoutines_[i]);
        barRoutines_[i] = StartCoroutine(AnimateBar(parts.bar, next));
        // The full new figure is stored at once, without waiting for the bar, so leaving during
        // the animation loses nothing.
        Prefs::Set(parts.value, next);
        Show(parts.panel, false);
        Prefs::Set(parts.steps, ++steps);
        CoinFeedback::RefreshCoinText();
    }
    // Runs after a refused payment too, and then shows the unchanged step count.
    ShowLineFinished(line, steps >= kMaxSteps);
}

// Moves the bar a fraction of the remaining distance at each pass. With a fraction of 0.1, a bar
// at 100 heading for 120 goes to 102, then 103.8, and jumps to the goal once within kBarArrived.
// The loop tests the reference each time, so it ends if the bar is gone.
engine::Routine CarUpgradesAndPurchase::AnimateBar(engine::Ref<engine::Slider> bar, float target) {
    // The bar's own range may end below the target (values are not capped): it arrives at its end.
    while (bar) {
        // Worked out anew at each pass, because the bar's range can change while the routine is
        // waiting.
        const float goal = std::min(target, bar->maxValue());
        if (std::fabs(bar->value() - goal) <= kBarArrived) {
            bar->SetValue(goal);
            co_return;
        }
        // The fraction is capped at 1, so a very long frame lands on the goal instead of
        // overshooting it.
        bar->SetValue(std::lerp(bar->value(), goal, std::min(1.0f, engine::Time::deltaTime * lerpTime)));
        co_await engine::WaitForSeconds{lerpSeconds};
    }
}

// ---- leaving ---------------------------------------------------------------------------------------------

void CarUpgradesAndPurchase::UseCar() { Prefs::Set(Keys::SelectedCarIndex, ShownCar()); }

// Leaving on an owned car selects it. Leaving on any other car returns the showroom to the stored
// selection, so a car that was only looked at is never selected. A pending level is cancelled in
// both cases.
void CarUpgradesAndPurchase::GoBack() {
    const int s = ShownCar();
    const Car* car = CatalogueCar(s);
    if (car && Prefs::Get(Keys::Car(car->carName)) == 1) {
        Prefs::Set(Keys::SelectedCarIndex, s);
    } else {
        const int stored = Prefs::Get(Keys::SelectedCarIndex);
        if (menu.setShownCar) menu.setShownCar(stored);
        if (menu.chooseCar) menu.chooseCar(stored);
    }
    if (menu.cancelPendingLevel) menu.cancelPendingLevel();
}

void CarUpgradesAndPurchase::ReturnToMenu() {
    Show(garagePanel, false);
    Show(menuPanel, true);
}

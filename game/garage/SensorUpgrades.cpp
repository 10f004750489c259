/*
 * Sells the front and the rear parking sensor for the car on show and displays which of them that
 * car has. The opening and buying methods first ask ShownCarName for the car and stop when the
 * name is empty. A purchase takes the coins through LoseCash, records the sensor under the car's
 * name and calls CheckSensorStatus, which reads the stored flags again and redraws both sides.
 * Start fills in the prices only, so CheckSensorStatus has to run before owned sensors show as
 * such, and again after a change of car.
 */
#include "game/garage/SensorUpgrades.h"

#include "game/data/CoinFeedback.h"
#include "game/data/DataManager.h"
#include "game/data/Keys.h"
#include "game/data/Prefs.h"
#include "game/garage/FuelText.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

namespace {

void ButtonText(const engine::Ref<engine::Button>& button, const std::string& words) {
    if (!button) return;
    if (auto* text = button->GetComponentInChildren<engine::Text>(true)) text->text = words;
}

void Show(const engine::Ref<engine::GameObject>& object, bool visible) {
    if (object) object->SetActive(visible);
}

std::string Price(float coins) { return FuelText::Truncated(coins) + " C"; }

}  // namespace

void SensorUpgrades::Start() {
    if (frontSensorPriceText) frontSensorPriceText->text = Price(frontSensorPrice);
    if (rearSensorPriceText) rearSensorPriceText->text = Price(rearSensorPrice);
}

// A name that is not empty also proves that DataManager::instance is set, which is why the buy
// methods use it without a test of their own. With 5 cars in the catalogue, indexes 0 to 4 give a
// name, while -1 and 5 are logged and give an empty one.
std::string SensorUpgrades::ShownCarName() const {
    if (!DataManager::instance) return {};
    const auto& cars = DataManager::instance->carData.cars;
    const int s = menu.ShownCar(Prefs::Get(Keys::SelectedCarIndex));
    if (s < 0 || s >= static_cast<int>(cars.size())) {
        engine::Log::Error("Sensor shop: there is no catalogue car " + std::to_string(s) + ".");
        return {};
    }
    return cars[static_cast<size_t>(s)].carName;
}

void SensorUpgrades::CheckSensorStatus() {
    const std::string name = ShownCarName();
    if (name.empty()) return;
    auto view = [](bool bought, const engine::Ref<engine::Button>& plus, const engine::Ref<engine::GameObject>& image,
                   const engine::Ref<engine::Text>& priceText, float price) {
        // A stored flag of exactly 1 counts as bought; other values show the plus sign and the
        // price.
        ButtonText(plus, bought ? "" : "+");
        Show(image, bought);
        if (priceText) priceText->text = bought ? "added" : Price(price);
    };
    view(Prefs::Get(Keys::FrontSensor(name)) == 1, frontSensorBuyButton, frontSensorPurchasedImage, frontSensorPriceText,
         frontSensorPrice);
    view(Prefs::Get(Keys::RearSensor(name)) == 1, rearSensorBuyButton, rearSensorPurchasedImage, rearSensorPriceText,
         rearSensorPrice);
}

void SensorUpgrades::OpenFrontSensorPanel() {
    const std::string name = ShownCarName();
    if (!name.empty() && Prefs::Get(Keys::FrontSensor(name)) != 1) Show(frontSensorBuyPanel, true);
}

void SensorUpgrades::OpenRearSensorPanel() {
    const std::string name = ShownCarName();
    if (!name.empty() && Prefs::Get(Keys::RearSensor(name)) != 1) Show(rearSensorBuyPanel, true);
}

void SensorUpgrades::BuyFrontSensor() {
    const std::string name = ShownCarName();
    if (name.empty()) return;
    // A car whose flag is already 1 is not charged; the press only closes the panel.
    if (Prefs::Get(Keys::FrontSensor(name)) == 1) {
        Show(frontSensorBuyPanel, false);
    } else if (DataManager::instance->playerData.LoseCash(frontSensorPrice)) {
        DataManager::instance->playerData.PurchaseFrontSensor(name);
        CheckSensorStatus();
    }
    CoinFeedback::RefreshCoinText();
}

void SensorUpgrades::BuyRearSensor() {
    const std::string name = ShownCarName();
    if (name.empty()) return;
    if (Prefs::Get(Keys::RearSensor(name)) != 1) {
        // The payment decides: the sensor is recorded only after LoseCash has accepted the price.
        if (DataManager::instance->playerData.LoseCash(rearSensorPrice)) {
            DataManager::instance->playerData.PurchaseRearSensor(name);
            CheckSensorStatus();
        } else {
            engine::Log::Info("not enough cash");
        }
    }
    CoinFeedback::RefreshCoinText();
}

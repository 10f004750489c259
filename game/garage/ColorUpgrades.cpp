/*
 * Previews, sells and selects paint colours for the car on show. A tap enters through changeColor,
 * which paints the body at once and then either stores the colour for the car or opens the buy
 * panel; the panel ends in PurchaseColor or CancelPurchase. Both halves meet in selectedIndex, the
 * colour the buy button will charge for. isPurchased holds the ownership of one car only, so
 * CheckColorEveryCar has to run after each change of car and before the next tap, or the shop
 * would judge by the previous car's colours.
 */
#include "game/garage/ColorUpgrades.h"

#include "game/data/Colour.h"
#include "game/data/DataManager.h"
#include "game/data/Keys.h"
#include "game/data/Prefs.h"
#include "game/garage/CarLooks.h"
#include "game/garage/CosmeticButtons.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/ui/Button.h"

namespace {

Colour ToColour(const glm::vec4& c) { return {c.r, c.g, c.b, c.a}; }

}  // namespace

void ColorUpgrades::Start() {
    if (buyButton) buyButton->onClick.AddListener([this] { PurchaseColor(); });
    if (closeButton)
        closeButton->onClick.AddListener([this] {
            CancelPurchase();
            BuyPanel(false);
        });
    // The showroom may have refreshed the shop before its first start; what it found stays.
    isPurchased.resize(colorButtons.size(), false);
    // The marker is placed before the defaults are written: a first run shows index 0 marked.
    const std::string name = CarName();
    if (!name.empty()) selectedUiOpen(Prefs::Get(Keys::CarColor(name)));
    WriteDefaultColors();
}

// The first record's key stands for the whole set: once it exists, nothing is written again, so
// colours chosen later survive. Defaults go by position in the profile, so the third record gets
// colour 12, and records past the tenth get none. An empty profile writes nothing, which leaves a
// later call free to do it.
void ColorUpgrades::WriteDefaultColors() {
    if (!DataManager::instance) return;
    const auto& records = DataManager::instance->playerData.carAndUpgrades;
    if (records.empty() || Prefs::Has(Keys::CarColor(records.front().carName))) return;
    for (std::size_t i = 0; i < records.size() && i < kDefaultColors.size(); ++i)
        Prefs::Set(Keys::CarColor(records[i].carName), kDefaultColors[i]);
}

// An empty name means there is no car to act on, either because the data is not there or because
// the index lies outside the catalogue. Callers test for it before they build a key from the name.
std::string ColorUpgrades::CarName() const {
    if (!DataManager::instance) return {};
    const auto& cars = DataManager::instance->carData.cars;
    const int shown = menu.ShownCar(Prefs::Get(Keys::SelectedCar));
    if (shown < 0 || shown >= static_cast<int>(cars.size())) return {};
    return cars[static_cast<std::size_t>(shown)].carName;
}

// The shorter of the two colour lists sets the limit: with 12 colours but 10 emission colours,
// index 10 is unknown.
bool ColorUpgrades::Known(int index) const {
    return index >= 0 && static_cast<std::size_t>(index) < color.size() &&
           static_cast<std::size_t>(index) < emissionColor.size();
}

void ColorUpgrades::Paint(int index) {
    if (Known(index)) CarLooks::Paint(selectedCars, color[static_cast<std::size_t>(index)],
                                      emissionColor[static_cast<std::size_t>(index)]);
}

void ColorUpgrades::changeColor(int colorIndex) {
    // A colour without a price is refused here too, before selectedIndex changes, so the buy
    // button keeps pointing at the last valid colour.
    if (!Known(colorIndex) || static_cast<std::size_t>(colorIndex) >= priceList.size()) {
        engine::Log::Error("Paint shop: there is no colour " + std::to_string(colorIndex));
        return;
    }
    Paint(colorIndex);
    selectedIndex = colorIndex;
    SelectOrPurchaseColor();
}

void ColorUpgrades::SelectOrPurchaseColor() {
    const auto i = static_cast<std::size_t>(selectedIndex);
    // An index beyond isPurchased counts as not bought and leads to the buy panel.
    if (i < isPurchased.size() && isPurchased[i]) {
        const std::string name = CarName();
        if (!name.empty()) Prefs::Set(Keys::CarColor(name), selectedIndex);
        engine::Log::Info("Color selected");
        BuyPanel(false);
    } else {
        BuyPanel(true);
    }
    // The marker follows the tap even when the colour is not owned yet; CancelPurchase moves it
    // back to the stored one.
    selectedUiOpen(selectedIndex);
}

void ColorUpgrades::PurchaseColor() {
    const std::string name = CarName();
    const auto i = static_cast<std::size_t>(selectedIndex);
    // Everything the purchase needs is checked before LoseCash, so no coins are taken for a colour
    // that could not be recorded.
    if (name.empty() || !DataManager::instance || !Known(selectedIndex) || i >= priceList.size()) return;
    // A second press on a colour already bought must not charge again: it only selects.
    if (i < isPurchased.size() && isPurchased[i]) {
        SelectOrPurchaseColor();
        return;
    }
    DataManager& data = *DataManager::instance;
    // On refusal the panel and the preview stay as they are, and the player can still cancel.
    if (!data.playerData.LoseCash(priceList[i])) {
        engine::Log::Info("Not enough Cash");
        return;
    }
    engine::Log::Info("Purchased");
    CosmeticButtons::SetCaption(i < colorButtons.size() ? colorButtons[i] : engine::Ref<engine::Button>(),
                                CosmeticButtons::kUse);
    if (i < isPurchased.size()) isPurchased[i] = true;
    data.playerData.PurchaseColor(selectedIndex, ToColour(color[i]), ToColour(emissionColor[i]), name);
    // Saved only after both the payment and the new colour are in the profile, so the two are
    // stored together.
    data.SavePlayerData();
    if (menu.purchaseSound) menu.purchaseSound();
    Paint(selectedIndex);
    BuyPanel(false);
}

void ColorUpgrades::CancelPurchase() {
    const std::string name = CarName();
    if (name.empty()) return;
    const int stored = Prefs::Get(Keys::CarColor(name));
    Paint(stored);
    selectedUiOpen(stored);
}

void ColorUpgrades::BuyPanel(bool isOpen) {
    if (buyPanel) buyPanel->SetActive(isOpen);
}

void ColorUpgrades::CheckColorEveryCar(const std::string& CarName) {
    // Ownership is rebuilt from nothing: every button first gets its price, then the owned ones
    // are switched to the use caption. A record with colours 2 and 5 leaves just those two marked
    // as bought, and a car without a record leaves none.
    isPurchased.assign(colorButtons.size(), false);
    for (std::size_t i = 0; i < colorButtons.size(); ++i)
        CosmeticButtons::SetCaption(colorButtons[i], CosmeticButtons::PriceText(i < priceList.size() ? priceList[i] : 0.0f));
    if (!DataManager::instance) return;
    for (const CarAndUpgrades& record : DataManager::instance->playerData.carAndUpgrades) {
        if (record.carName != CarName) continue;
        for (int c : record.colorIndex) {
            // A stored index may exceed the row of buttons; it is skipped because it would index
            // past both colorButtons and isPurchased.
            if (c < 0 || static_cast<std::size_t>(c) >= colorButtons.size()) continue;
            CosmeticButtons::SetCaption(colorButtons[static_cast<std::size_t>(c)], CosmeticButtons::kUse);
            isPurchased[static_cast<std::size_t>(c)] = true;
        }
        break;
    }
}

// Works for the car named by the caller and leaves isPurchased alone, so it does not replace
// CheckColorEveryCar.
void ColorUpgrades::PaintCar(const std::string& CarName) {
    const int stored = Prefs::Get(Keys::CarColor(CarName));
    Paint(stored);
    selectedUiOpen(stored);
}

void ColorUpgrades::selectedUiOpen(int selected) {
    CosmeticButtons::Mark(colorButtons, kMarkerChild, selected);
}

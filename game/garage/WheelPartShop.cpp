/*
 * Runs a garage shop for parts worn on all four wheels; kind_ supplies the stored key, the bought
 * list, the recording call and the wheel lists. Open previews a variant, Purchase charges for it
 * and records it, and SelectOrPurchase stores an owned one as the car's choice or opens the buy
 * panel. CancelPurchase goes back to the stored choice. For a new car GetParts has to run before
 * CheckForEveryCar, which ends by switching the objects that GetParts collected.
 */
#include "game/garage/WheelPartShop.h"

#include "game/data/DataManager.h"
#include "game/data/Keys.h"
#include "game/data/Prefs.h"
#include "game/garage/CosmeticButtons.h"
#include "game/vehicle/WheelDrive.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/ui/Button.h"

void WheelPartShop::StartShop() {
    if (buyButton) buyButton->onClick.AddListener([this] { Purchase(); });
    if (closeButton)
        closeButton->onClick.AddListener([this] {
            CancelPurchase();
            BuyPanel(false);
        });
    // Only the marker is set here. Ownership comes from CheckForEveryCar, so isPurchased is left
    // alone.
    const std::string name = CarName();
    if (!name.empty()) selectedUiOpen(Prefs::Get(kind_.key(name)));
}

std::string WheelPartShop::CarName() const {
    if (!DataManager::instance) return {};
    const auto& cars = DataManager::instance->carData.cars;
    const int shown = menu.ShownCar(Prefs::Get(Keys::SelectedCar));
    if (shown < 0 || shown >= static_cast<int>(cars.size())) return {};
    return cars[static_cast<std::size_t>(shown)].carName;
}

void WheelPartShop::Open(int index) {
    // Buttons and prices are separate lists and may differ in length: with 6 buttons and 5 prices,
    // index 5 is refused. The sign is tested before the cast, which would turn -1 into a huge
    // number.
    if (index < 0 || static_cast<std::size_t>(index) >= buttons.size() ||
        static_cast<std::size_t>(index) >= prices.size()) {
        engine::Log::Error("Wheel shop: there is no variant " + std::to_string(index));
        return;
    }
    selectedIndex = index;
    // The variant goes on the car even when it is not bought yet; CancelPurchase takes this
    // preview back.
    OpenSingle(index);
    SelectOrPurchase();
}

void WheelPartShop::SelectOrPurchase() {
    // A negative index becomes huge in the cast, fails the size test and counts as not bought.
    const auto i = static_cast<std::size_t>(selectedIndex);
    if (i < isPurchased.size() && isPurchased[i]) {
        const std::string name = CarName();
        if (!name.empty()) Prefs::Set(kind_.key(name), selectedIndex);
        engine::Log::Info(kind_.selectedLog);
        BuyPanel(false);
    } else {
        BuyPanel(true);
    }
    selectedUiOpen(selectedIndex);
}

void WheelPartShop::Purchase() {
    const std::string name = CarName();
    const auto i = static_cast<std::size_t>(selectedIndex);
    // These checks come before LoseCash, so no coins are taken for an unknown car or a variant
    // without a price.
    if (name.empty() || !DataManager::instance || i >= prices.size()) return;
    // A second press on a variant already bought must not charge again: it only selects.
    if (i < isPurchased.size() && isPurchased[i]) {
        SelectOrPurchase();
        return;
    }
    DataManager& data = *DataManager::instance;
    if (!data.playerData.LoseCash(prices[i])) {
        engine::Log::Info("Not enough Cash");
        return;
    }
    engine::Log::Info("Purchased!");
    if (i < buttons.size()) CosmeticButtons::SetCaption(buttons[i], CosmeticButtons::kUse);
    // Marked at once, so that another press takes the select branch above without waiting for
    // CheckForEveryCar to rebuild the list.
    if (i < isPurchased.size()) isPurchased[i] = true;
    (data.playerData.*kind_.record)(selectedIndex, name);
    data.SavePlayerData();
    if (menu.purchaseSound) menu.purchaseSound();
    OpenSingle(selectedIndex);
    BuyPanel(false);
}

void WheelPartShop::CancelPurchase() {
    const std::string name = CarName();
    if (name.empty()) return;
    const int stored = Prefs::Get(kind_.key(name));
    OpenSingle(stored);
    selectedUiOpen(stored);
}

void WheelPartShop::BuyPanel(bool isOpen) {
    if (buyPanel) buyPanel->SetActive(isOpen);
}

// Lists and kind_.wheels are paired by position, so a shop must name its wheels as front left,
// front right, rear left, rear right. Clearing comes first: without a drive, no parts of the
// previous car stay behind.
void WheelPartShop::GetParts() {
    Objects* lists[4] = {&frontLeftParts, &frontRightParts, &rearLeftParts, &rearRightParts};
    for (Objects* list : lists) list->clear();
    WheelDrive* drive = shownDrive ? shownDrive() : nullptr;
    if (!drive) return;
    for (std::size_t w = 0; w < 4; ++w) *lists[w] = drive->*kind_.wheels[w];
}

void WheelPartShop::CheckForEveryCar(const std::string& CarName) {
    // Ownership is rebuilt from nothing, so purchases of the car shown before do not carry over.
    isPurchased.assign(buttons.size(), false);
    for (std::size_t i = 0; i < buttons.size(); ++i)
        CosmeticButtons::SetCaption(buttons[i], CosmeticButtons::PriceText(i < prices.size() ? prices[i] : 0.0f));
    if (DataManager::instance) {
        for (const CarAndUpgrades& record : DataManager::instance->playerData.carAndUpgrades) {
            if (record.carName != CarName) continue;
            for (int r : record.*kind_.bought) {
                // Indexes in the profile may not fit the buttons: with 4 buttons, -1 and 4 are
                // skipped.
                if (r < 0 || static_cast<std::size_t>(r) >= buttons.size()) continue;
                CosmeticButtons::SetCaption(buttons[static_cast<std::size_t>(r)], CosmeticButtons::kUse);
                isPurchased[static_cast<std::size_t>(r)] = true;
            }
            // The first record with this name counts; later ones are not read.
            break;
        }
    }
    Choose(CarName);
}

void WheelPartShop::Choose(const std::string& CarName) {
    const int stored = Prefs::Get(kind_.key(CarName));
    OpenSingle(stored);
    selectedUiOpen(stored);
}

// An index outside a list, such as -1, hides every part in it. Null entries are skipped but keep
// their place, so the position stays the variant number.
void WheelPartShop::OpenSingle(int index) {
    for (Objects* list : {&frontLeftParts, &frontRightParts, &rearLeftParts, &rearRightParts})
        for (std::size_t j = 0; j < list->size(); ++j)
            if ((*list)[j]) (*list)[j]->SetActive(static_cast<int>(j) == index);
}

void WheelPartShop::selectedUiOpen(int selected) {
    CosmeticButtons::Mark(buttons, kMarkerChild, selected);
}

#pragma once

#include "game/data/CarAndUpgrades.h"
#include "game/data/PrefKey.h"
#include "game/garage/GarageMenuSeams.h"

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

#include <array>
#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {
class Button;
class GameObject;
}
struct PlayerData;
class WheelDrive;

// What the rim shop and the caliper shop have in common: a row of variant buttons and a buy panel
// for the parts that every wheel of the car on show carries as hidden children. Tapping a variant
// shows it on all four wheels; a bought one is selected at once, one not bought asks to be bought.
// RimUpgrades and CaliperUpgrades give it their key, profile list, log line and wheel lists.
class WheelPartShop : public engine::Behaviour {
public:
    using Objects = std::vector<engine::Ref<engine::GameObject>>;

    std::vector<float> prices;                         ///< coins, one per variant
    std::vector<engine::Ref<engine::Button>> buttons;  ///< one per variant
    std::vector<bool> isPurchased;                     ///< for the car on show, one per button
    Objects frontLeftParts, frontRightParts, rearLeftParts, rearRightParts;  ///< of the car on show
    engine::Ref<engine::GameObject> buyPanel;
    int selectedIndex = 0;                             ///< the variant last tapped
    engine::Ref<engine::Button> buyButton, closeButton;
    GarageMenuSeams menu;                              ///< the car on show, the purchase sound
    std::function<WheelDrive*()> shownDrive;           ///< drive model of the car on show

    /// Child of a variant button that carries its "selected" marker.
    static constexpr std::size_t kMarkerChild = 3;

    void Open(int index);
    void SelectOrPurchase();
    void Purchase();
    /// Back to the stored variant; the close button also hides the panel.
    void CancelPurchase();
    void BuyPanel(bool isOpen);
    /// The four wheel lists from the car on show.
    void GetParts();
    void CheckForEveryCar(const std::string& CarName);
    void Choose(const std::string& CarName);
    void OpenSingle(int index);
    void selectedUiOpen(int selected);

protected:
    struct Kind {
        const char* selectedLog;                                  ///< logged when a bought one is chosen
        IntKey (*key)(std::string_view carName);                  ///< the selected variant of a car
        std::vector<int> CarAndUpgrades::*bought;                 ///< the profile's list of bought ones
        void (PlayerData::*record)(int index, const std::string& carName);
        std::array<Objects WheelDrive::*, 4> wheels;              ///< FL, FR, RL, RR lists of the drive
    };

    explicit WheelPartShop(const Kind& kind) : kind_(kind) {}
    /// Wires the buy and close buttons and marks the stored variant of the car on show.
    void StartShop();
    std::string CarName() const;

private:
    Kind kind_;
};

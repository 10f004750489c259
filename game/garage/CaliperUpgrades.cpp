/*
 * Configures the shared wheel-part shop for calipers by handing it their key, profile list,
 * purchase method and four wheel members.
 */
#include "game/garage/CaliperUpgrades.h"

#include "game/data/Keys.h"
#include "game/data/PlayerData.h"
#include "game/garage/CosmeticButtons.h"
#include "game/vehicle/WheelDrive.h"

CaliperUpgrades::CaliperUpgrades()
    : WheelPartShop(Kind{"CarCaliper selected", &Keys::CarCaliper, &CarAndUpgrades::caliperIndex,
                         &PlayerData::PurchaseCaliper,
                         {&WheelDrive::frontLeftCaliper, &WheelDrive::frontRightCaliper, &WheelDrive::rearLeftCaliper,
                          &WheelDrive::rearRightCaliper}}) {}

void CaliperUpgrades::Start() {
    // Stops at the shorter list: 5 buttons with 3 prices get 3 captions.
    for (std::size_t i = 0; i < buttons.size() && i < prices.size(); ++i)
        CosmeticButtons::SetCaption(buttons[i], CosmeticButtons::PriceText(prices[i]));
    StartShop();
}

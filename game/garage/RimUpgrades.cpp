#include "game/garage/RimUpgrades.h"

#include "game/data/Keys.h"
#include "game/data/PlayerData.h"
#include "game/vehicle/WheelDrive.h"

RimUpgrades::RimUpgrades()
    : WheelPartShop(Kind{"Rim selected", &Keys::CarRim, &CarAndUpgrades::rimIndex, &PlayerData::PurchaseRim,
                         {&WheelDrive::frontLeft, &WheelDrive::frontRight, &WheelDrive::rearLeft,
                          &WheelDrive::rearRight}}) {}

void RimUpgrades::Start() {
    // The showroom may have refreshed the shop before its first start; what it found stays.
    isPurchased.resize(buttons.size(), false);
    StartShop();
}

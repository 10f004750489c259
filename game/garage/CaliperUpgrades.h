#pragma once

#include "game/garage/WheelPartShop.h"

#include <string>

// The garage's caliper shop: "CarCaliper"+car name is the caliper shown on every wheel of that car, the
// profile's `caliperIndex` lists the ones bought. The fields below name the shop's own lists.
class CaliperUpgrades : public WheelPartShop {
public:
    CaliperUpgrades();

    std::vector<float>& caliperPrices = prices;
    std::vector<engine::Ref<engine::Button>>& caliperButtons = buttons;
    Objects& FrontLeftCalipers = frontLeftParts;
    Objects& FrontRightCalipers = frontRightParts;
    Objects& RearLeftCalipers = rearLeftParts;
    Objects& RearRightCalipers = rearRightParts;
    int& selectedCaliperIndex = selectedIndex;

    void Start() override;

    void OpenCaliper(int index) { Open(index); }
    void SelectOrPurchaseCaliper() { SelectOrPurchase(); }
    void PurchaseCaliper() { Purchase(); }
    void GetCalipers() { GetParts(); }
    void CheckCaliperForEveryCar(const std::string& CarName) { CheckForEveryCar(CarName); }
    void ChooseCaliper(const std::string& CarName) { Choose(CarName); }
    void OpenCaliperSingle(int index) { OpenSingle(index); }
};

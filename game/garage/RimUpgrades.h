#pragma once

#include "game/garage/WheelPartShop.h"

#include <string>

// The garage's rim shop: "CarRim"+car name is the rim shown on every wheel of that car, the
// profile's `rimIndex` lists the ones bought. The fields below name the shop's own lists.
class RimUpgrades : public WheelPartShop {
public:
    RimUpgrades();

    std::vector<float>& rimPrices = prices;
    std::vector<engine::Ref<engine::Button>>& rimButtons = buttons;
    Objects& FrontLeftRims = frontLeftParts;
    Objects& FrontRightRims = frontRightParts;
    Objects& RearLeftRims = rearLeftParts;
    Objects& RearRightRims = rearRightParts;
    int& selectedRimIndex = selectedIndex;

    void Start() override;

    void OpenRim(int index) { Open(index); }
    void SelectOrPurchaseRim() { SelectOrPurchase(); }
    void PurchaseRim() { Purchase(); }
    void GetRims() { GetParts(); }
    void CheckRimForEveryCar(const std::string& CarName) { CheckForEveryCar(CarName); }
    void ChooseRim(const std::string& CarName) { Choose(CarName); }
    void OpenRimSingle(int index) { OpenSingle(index); }
};

#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

#include <functional>

namespace engine {
class GameObject;
class Slider;
class Text;
}

// The menu's fuel: the fuel bars and texts of the car on show (main panel and garage), the refill
// offer and its price texts, and the refills — one litre, five litres or a full tank for coins, a
// full tank for a watched video. Fuel and tank live per car index in the store ("CurrentGasoline",
// "GasolineTank"); every refill reads the stored fuel, adds and stores.
class FuelStation : public engine::Behaviour {
public:
    float currentCarGasolineSize = 0.0f;  ///< litres, fuel of the car on show
    float carGasolineDepotSize = 0.0f;    ///< litres, its tank
    float gasolineOneLiterPrice = 5.0f;   ///< coins per litre
    float CalculatedGasSizeNeed = 0.0f;   ///< litres missing
    float CalculatedGasPrice = 0.0f;      ///< coins for the missing litres
    engine::Ref<engine::Slider> gasolineSliderCurrentCarGarage, gasolineSliderCurrentCarMenu;
    engine::Ref<engine::Text> selectedCarGasolineTextGarage, selectedCarGasolineTextMenu;
    engine::Ref<engine::GameObject> fuelBuyButtonGarage, fuelBuyButtonMenu;
    engine::Ref<engine::Text> oneLiterPriceText, fiveLiterPriceText, fullLiterPriceText;
    engine::Ref<engine::Text> oneLiterPriceTextMenu, fiveLiterPriceTextMenu, fullLiterPriceTextMenu;
    engine::Ref<engine::GameObject> GasolinePurchasedPanel, GasolineOneLiterPurchasePanel,
        GasolineFiveLiterPurchasePanel, GasolineFullLiterPurchasePanel, gasolinePopupMenu;

    std::function<int()> shownCar;                 ///< the showroom's car on show
    std::function<void()> requestRewardedGas;      ///< rewarded video of kind Gas for the menu

    void WriteCarGasolineValues();
    /// The offer: with less than the tank (after rounding the fuel half to even) the missing
    /// litres and their price, and the refill buttons shown.
    void CalculateGasolineByCar(float currentGas, float depotSize);
    void WritePriceOneLiter();
    void WritePriceFiveLiter();
    void WritePriceFullLiter();
    void RefillGasolineOneLiter();
    void RefillGasolineFiveLiter();
    void RefillGasolineFullWithPrice();
    /// The video reward: the tank full, for nothing.
    void RefillGasolineFull();
    void ShowRewardedForGasoline();

private:
    int ShownCar() const;
    void AddFuel(float litres);
    void ShowOffer(bool offered);
};

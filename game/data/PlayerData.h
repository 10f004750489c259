#pragma once

#include <string>
#include <vector>

#include "game/data/Car.h"
#include "game/data/CarAndUpgrades.h"
#include "game/data/Colour.h"

// The player profile. Stored whole as JSON under "PlayerData" (fields in this order), but the
// balance, ownership, chosen cosmetics and sensors are their own preference keys, written at once
// by the operations below; every coin operation starts from the stored "PlayerCoin".
//
// The operations that walk the catalogue read it from the live DataManager.
struct PlayerData {
    using CarAndUpgrades = ::CarAndUpgrades;

    std::string playerName;      ///< carried; the player's name is the key "UserName"
    float playerCoin = 0.0f;     ///< coins, as last read from or written to "PlayerCoin"
    float playerToken = 0.0f;
    float playerCurrentExp = 0.0f;
    float targetExp = 0.0f;
    int playerLevel = 0;
    // Membership lists: may hold a car or class more than once; readers only test presence.
    std::vector<Car> userOwnedCars;
    std::vector<Car> userNotOwnedCars;
    std::vector<std::string> userOwnedCarClasses;           ///< "A" … "E" of cars bought with coins
    std::vector<std::string> userOwnedCarClassesFromReward; ///< "A" … "E" of cars won as a prize
    std::vector<CarAndUpgrades> carAndUpgrades;             ///< one per catalogue car, catalogue order

    void InitiateCarUpgradeList();
    void GetUserOwnedCars();
    void GetUserCoin();
    void GainCoin(float coinAmount);
    bool LoseCash(float amount);
    void GainToken(float tokenAmount);
    void CalculatePlayerLevel();
    /// False when nothing was bought: no such car, or its ownership could not be stored.
    bool BuyCar(int carIndex);
    void BuyCarFromReward(int carIndex, const std::vector<Car>& car);
    void PurchaseFrontSensor(const std::string& carName);
    void PurchaseRearSensor(const std::string& carName);
    void PurchaseColor(int ColorIndex, Colour CurrentColor, Colour EmissionColor, const std::string& CarName);
    void PurchaseRim(int RimIndex, const std::string& CarName);
    void PurchaseCaliper(int CaliperIndex, const std::string& CarName);
    void PurchaseSticker(int StickerIndex, const std::string& CarName);

    // Presence test of the car lists: the same car object, not the same name.
    static bool Holds(const std::vector<Car>& cars, const Car& car);

    // Cars read back from a stored text are objects of their own, distinct from the catalogue's.
    void TakeNewCarIdentities();

    template <class V>
    void Fields(V& v)
    {
        v("playerName", playerName);
        v("playerCoin", playerCoin);
        v("playerToken", playerToken);
        v("playerCurrentExp", playerCurrentExp);
        v("targetExp", targetExp);
        v("playerLevel", playerLevel);
        v("userOwnedCars", userOwnedCars);
        v("userNotOwnedCars", userNotOwnedCars);
        v("userOwnedCarClasses", userOwnedCarClasses);
        v("userOwnedCarClassesFromReward", userOwnedCarClassesFromReward);
        v("carAndUpgrades", carAndUpgrades);
    }

private:
    // The first record whose carName contains `carName`; null when none does.
    CarAndUpgrades* FindRecord(const std::string& carName);
};

#pragma once

#include <cstdint>
#include <string>

#include "game/data/CarClass.h"
#include "game/data/CarType.h"

// One car of the catalogue. The fields are the JSON text of "DataJsons/CARDATA", in this order.
struct Car {
    Car();

    std::string carName;                ///< key of every per-car preference key and template "CarPrefabs/"+name
    bool isBought = false;              ///< carried in the format; ownership is the key "Car"+name
    float neededXPForUnlock = 0.0f;     ///< carried in the format
    float neededCoinForUnlock = 0.0f;   ///< purchase price, coins
    float currentEngineTorque = 0.0f;   ///< N·m, used while no engine upgrade is stored
    float minEngineTorque = 0.0f;       ///< N·m
    float maxEngineTorque = 0.0f;       ///< N·m
    float currentBrakePower = 0.0f;     ///< N·m, used while no brake upgrade is stored
    float minBrakePower = 0.0f;         ///< N·m
    float maxBrakePower = 0.0f;         ///< N·m
    float currentSteerAngle = 0.0f;     ///< degrees, used while no steering upgrade is stored
    float minSteerAngle = 0.0f;         ///< degrees
    float maxSteerAngle = 0.0f;         ///< degrees
    float currentGasolineTankSize = 0.0f; ///< litres, base tank size and the fuel a new car comes with
    float gasolineReduceValue = 0.0f;   ///< consumption factor of the fuel burn while driving
    float MAX_GASOLINE_TANK_SIZE = 0.0f; ///< litres, top of the tank upgrade
    int carRushBonusMultiplier = 0;     ///< rush score multiplier
    CarClass carClass = CarClass::A;
    CarType carType = CarType::Normal;

    // Showroom picture name; bound by position at start-up, never written to the JSON text.
    std::string carSprite;

    template <class V>
    void Fields(V& v)
    {
        v("carName", carName);
        v("isBought", isBought);
        v("neededXPForUnlock", neededXPForUnlock);
        v("neededCoinForUnlock", neededCoinForUnlock);
        v("currentEngineTorque", currentEngineTorque);
        v("minEngineTorque", minEngineTorque);
        v("maxEngineTorque", maxEngineTorque);
        v("currentBrakePower", currentBrakePower);
        v("minBrakePower", minBrakePower);
        v("maxBrakePower", maxBrakePower);
        v("currentSteerAngle", currentSteerAngle);
        v("minSteerAngle", minSteerAngle);
        v("maxSteerAngle", maxSteerAngle);
        v("currentGasolineTankSize", currentGasolineTankSize);
        v("gasolineReduceValue", gasolineReduceValue);
        v("MAX_GASOLINE_TANK_SIZE", MAX_GASOLINE_TANK_SIZE);
        v("carRushBonusMultiplier", carRushBonusMultiplier);
        v("carClass", carClass);
        v("carType", carType);
    }

    // The profile's car lists are membership lists of car *objects*: a copy taken from the catalogue
    // is the same car, a car read back from a stored text is another one even with the same name.
    // Copies keep the identity; a record parsed from text is given a new one by its loader.
    bool IsSameObject(const Car& other) const { return identity_ == other.identity_; }
    void TakeNewIdentity();

private:
    std::uint64_t identity_;
};

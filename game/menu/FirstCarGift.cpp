/*
 * Gives one catalogue car for free by storing its class, ownership, fuel and performance values,
 * after refusing an index outside the catalogue.
 */
#include "game/menu/FirstCarGift.h"

#include "game/data/DataManager.h"
#include "game/data/Keys.h"
#include "game/data/Prefs.h"

#include "engine/core/Log.h"

void FirstCarGift::Give(DataManager& data, int index) {
    const auto& cars = data.carData.cars;
    if (index < 0 || index >= static_cast<int>(cars.size())) {
        engine::Log::Error("The car catalogue has no car " + std::to_string(index) + " to give.");
        return;
    }
    const Car& car = cars[static_cast<size_t>(index)];
    Prefs::Set(Keys::CarClassE, 1);
    // A car already marked 1 is only selected, so giving it again neither buys it twice nor resets
    // its fuel.
    if (Prefs::Get(Keys::Car(car.carName)) == 1) {
        Prefs::Set(Keys::SelectedCarIndex, index);
    } else {
        data.playerData.LoseCash(0.0f);
        data.playerData.BuyCar(index);
        Prefs::Set(Keys::CurrentGasoline(index), car.currentGasolineTankSize);
    }
    // The garage's performance bars store the catalogue values the first time they show a car;
    // the drive model reads the stored ones.
    auto storeIfUnset = [](const FloatKey& key, float catalogueValue) {
        // Zero counts as unset, so a value already stored survives a repeated gift.
        if (Prefs::Get(key) == 0.0f) Prefs::Set(key, catalogueValue);
    };
    storeIfUnset(Keys::EngineTorque(car.carName), car.currentEngineTorque);
    storeIfUnset(Keys::BrakeTorque(car.carName), car.currentBrakePower);
    storeIfUnset(Keys::SteerAngle(car.carName), car.currentSteerAngle);
}

#pragma once

#include "engine/core/Ref.h"

#include <functional>
#include <string>

namespace engine {
class GameObject;
}

// Where the showroom hands the car on show to the garage shops around it: paint, rims and
// calipers, purchase and upgrades, sensors, plates, fuel tank and fuel display. Each shop plugs
// its calls in when it is built; until then the showroom logs the missing one by name, once, and
// goes on — the car is still shown and described, nothing pretends a shop has refreshed.
//
// Calls run in the order they are declared here, every time the car on show changes.
struct ShowroomGarageSeams {
    using CarName = const std::string&;
    using Object = const engine::Ref<engine::GameObject>&;

    std::function<void(int carIndex)> usedCar;                      ///< purchase: the used-car marker, at build
    std::function<void(Object body)> paintTarget;                   ///< paint: the body it paints
    std::function<void(CarName)> paint;                             ///< paint: CheckColorEveryCar, PaintCar
    std::function<void(CarName)> rims;                              ///< rims: GetRims, CheckRimForEveryCar
    std::function<void(CarName)> calipers;                          ///< calipers: GetCalipers, CheckCaliperForEveryCar
    std::function<void(CarName)> purchase;                          ///< purchase: CheckCar, CalculateValues, CheckUpgrades
    std::function<void()> sensors;                                  ///< sensors: CheckSensorStatus
    std::function<void(Object front, Object back)> plates;          ///< plates: GetPlatesFromCurrentCar, checkPlate, GeneralCheck
    std::function<void(int carIndex)> fuelTank;                     ///< tank upgrade: CalculateValues(index)
    std::function<void()> fuelDisplay;                              ///< fuel: WriteCarGasolineValues
    std::function<void()> checkCar;                                 ///< purchase: CheckCar again after a class jump
};

#pragma once

#include <functional>

// Where the garage shops reach the menu around them: the showroom (which car is on show), the
// level grid (a level start waiting for a car), the price line under the car, the garage's fuel
// bar and the interface sounds. The menu sits above the garage in the link graph, so the menu's
// builder plugs these in; an empty one is skipped (a unit test wires only what it looks at).
struct GarageMenuSeams {
    std::function<int()> shownCar;                    ///< catalogue index of the car on show
    std::function<void(int carIndex)> setShownCar;    ///< moves the showroom's index, shows nothing
    std::function<void(int carIndex)> chooseCar;      ///< shows car `carIndex` and refreshes the shops
    std::function<bool()> startPendingLevel;          ///< a level refused for its car starts now; true if one waited
    std::function<void()> cancelPendingLevel;         ///< leaving the garage: nothing waits any more
    std::function<void()> closePriceText;             ///< the price line under the car
    std::function<void(bool shown)> garageFuelBar;    ///< the garage's fuel bar, only for owned cars
    std::function<void()> purchaseSound;              ///< interface sound of a purchase

    int ShownCar(int fallback) const { return shownCar ? shownCar() : fallback; }
};

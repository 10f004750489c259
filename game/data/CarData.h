#pragma once

#include <vector>

#include "game/data/Car.h"

// The car catalogue. A car's position in `cars` is its catalogue index ("SelectedCar" and every
// selected-car index); the level code takes index 10 as the bus and 11 as the truck.
struct CarData {
    static constexpr int BusIndex = 10;
    static constexpr int TruckIndex = 11;

    std::vector<Car> cars;

    template <class V>
    void Fields(V& v)
    {
        v("cars", cars);
    }
};

// The car catalogue ("DataJsons/CARDATA") as the catalogue owner reads it.
#include "FuzzChecks.h"

#include "game/data/CarData.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    CarData cars;
    if (!engine::json::Parse(fuzz::Text(data, size), cars).ok)
        return 0;
    for (Car& car : cars.cars)
        car.TakeNewIdentity();
    fuzz::CheckRoundTrip(cars);
    return 0;
}

#pragma once

#include "game/data/CarData.h"

// Registers the vehicle templates: "CarPrefabs/"+name for every car of the catalogue (with the
// rim and caliper sets of its wheels) and the caravan, "SceneElements/Caravan".
class VehicleTemplates {
public:
    /// From the authored car catalogue. A catalogue that cannot be read or parsed is logged with
    /// its asset name and registers no car (the caravan still is).
    static void Register();
    /// From a catalogue already at hand (tests bring their own).
    static void Register(const CarData& catalogue);

    /// The authored car catalogue "DataJsons/CARDATA" into `catalogue`; false, logged and
    /// `catalogue` untouched when it cannot be read or parsed.
    static bool LoadCatalogue(CarData& catalogue);
};

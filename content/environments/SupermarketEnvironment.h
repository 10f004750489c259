#pragma once

class EnvironmentKit;
namespace engine {
class RenderSettings;
}

// "Supermarket": the lot is one corner of a big retail car park — a long store front with its
// canopy and sign ahead, rows of painted bays with parked cars, trolley shelters, light masts; a
// bright midday.
class SupermarketEnvironment {
public:
    /// Adds the scenery to `kit` and gives `settings` the scene's sky, ambient light and fog.
    static void Build(EnvironmentKit& kit, engine::RenderSettings& settings);
};

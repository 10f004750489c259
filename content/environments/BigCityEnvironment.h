#pragma once

class EnvironmentKit;
namespace engine {
class RenderSettings;
}

// "Big_City": a downtown block — a four-lane road with zebra crossings and traffic lights at each
// side, pavements, rows of office towers with window bands; a hazy blue-grey sky.
class BigCityEnvironment {
public:
    /// Adds the scenery to `kit` and gives `settings` the scene's sky, ambient light and fog.
    static void Build(EnvironmentKit& kit, engine::RenderSettings& settings);
};

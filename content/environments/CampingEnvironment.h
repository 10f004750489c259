#pragma once

class EnvironmentKit;
namespace engine {
class RenderSettings;
}

// "Camping": a camp site in a clearing — a gravel track, tents and caravans, pine forest, a lake
// ahead and hills on the horizon; a golden evening.
class CampingEnvironment {
public:
    /// Adds the scenery to `kit` and gives `settings` the scene's sky, ambient light and fog.
    static void Build(EnvironmentKit& kit, engine::RenderSettings& settings);
};

#pragma once

class EnvironmentKit;
namespace engine {
class RenderSettings;
}

// "Industrial": a works yard — sheds with saw-tooth roofs and roller doors, stacked shipping
// containers, a gantry and a tower crane, tall chimneys and tanks; a dusty, warm haze.
class IndustrialEnvironment {
public:
    /// Adds the scenery to `kit` and gives `settings` the scene's sky, ambient light and fog.
    static void Build(EnvironmentKit& kit, engine::RenderSettings& settings);
};

#pragma once

class EnvironmentKit;
namespace engine {
class RenderSettings;
}

// "Small_City": a quiet town around the lot — a ring road with a dashed centre line, lamp posts,
// pavements, low houses with pitched roofs and front gardens, trees; a clear warm afternoon.
class SmallCityEnvironment {
public:
    /// Adds the scenery to `kit` and gives `settings` the scene's sky, ambient light and fog.
    static void Build(EnvironmentKit& kit, engine::RenderSettings& settings);
};

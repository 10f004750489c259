#pragma once

class EnvironmentKit;
namespace engine {
class RenderSettings;
}

// "Bus_Terminal": a coach station — a concrete apron, platform islands with glass shelters and
// benches, buses waiting at the kerbs, the terminal hall with its clock tower; an overcast day.
class BusTerminalEnvironment {
public:
    /// Adds the scenery to `kit` and gives `settings` the scene's sky, ambient light and fog.
    static void Build(EnvironmentKit& kit, engine::RenderSettings& settings);
};

#pragma once

#include "game/services/SceneSet.h"

#include <array>
#include <optional>
#include <string_view>

namespace engine {
class Scene;
}

// The six surroundings a level can be played in, each its own scene named as in SceneSet
// ("Small_City", "Big_City", "Supermarket", "Bus_Terminal", "Industrial", "Camping"). A level adds
// its environment on top of itself; the environment's SceneSet then makes it the active scene, so
// its sky, ambient light and fog (its RenderSettings) are the ones drawn. The scenery is built
// around the lot of the level under it (LotExtent), outside the lot's own dressing, and baked
// into one renderer with no colliders.
class EnvironmentScene {
public:
    static constexpr std::array<SceneSet::scenes, 6> kAll = {
        SceneSet::scenes::Big_City,   SceneSet::scenes::Bus_Terminal, SceneSet::scenes::Camping,
        SceneSet::scenes::Industrial, SceneSet::scenes::Small_City,   SceneSet::scenes::Supermarket};

    /// Registers the six scenes by name.
    static void Register();
    static void Build(engine::Scene& scene, SceneSet::scenes which);
    /// The environment of that scene name, or none for any other text (names are case-sensitive).
    static std::optional<SceneSet::scenes> FromName(std::string_view name);
};

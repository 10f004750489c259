#pragma once

#include <string>

namespace engine {
class Scene;
}

// A level scene built from its data file content/levels/<scene name>.json — ground (dressed as a
// car park by LotDressing), the
// "SpawnPoint" pose, the parking spots (named so that name order is the visiting order), named
// obstacles with their tags and layers, ramps — plus the common level interface and the level
// controller. The scene also carries the catalogue owner, so a level started directly (without
// the menu) has one; a second copy removes itself.
//
// Data file fields (lengths in m, angles in degrees):
//   "ground": {"halfSize": [x, z]}
//   "spawnPoint": {"position": [x, y, z], "yaw": a}
//   "spots": [{"name": "ParkSpot1", "position": [...], "yaw": a, "size": [w, h, l]}]
//   "obstacles": [{"name": "Duba", "tag": "CrashObject", "layer": "Level", "position": [...],
//                  "yaw": a, "size": [w, h, l], "shape": "block" | "cone",
//                  "look": "plain" | "barrier"}]  a barrier look keeps the block's collider
//   "props": [{"kind": "barrier" | "fence" | "container" | "planks" | "bump" | "lamp" | "parkedCar",
//              "position": [...], "yaw": a, "size": [w, h, l], "variant": n}]  see LevelProps
//   "cones": [{"position": [...]}]  single traffic cones ("Duba", "CrashObject", layer "Level")
//   "coneRows": [{"from": [...], "to": [...], "spacing": s}]  cones at both ends and evenly
//                  between, at most s apart (default 1.5), at most 200 to a row
//   "markings": [{"position": [...], "yaw": a, "size": [across, along], "color": "white" | "yellow"}]
//   "ramps": [{"foot": [...], "degrees": d, "width": w, "height": h, "deck": l}]
//   "environment": "Small_City" | "Big_City" | "Supermarket" | "Bus_Terminal" | "Industrial" | "Camping"
//                  the surroundings, loaded as their own scene on top of the level (see
//                  EnvironmentScene); left out, the lot stands on its lawn under the level's own
//                  sky. Any other text refuses the file. By season: 1 (levels 1–10) Small_City,
//                  2 (11–20) Big_City, 3 (21–30) Supermarket, 4 Bus_Terminal for 31–35 and
//                  Industrial for 36–40, 5 (41–50) Camping.
class LevelScene {
public:
    /// Registers "Level1", "Level2", … for every data file present, in number order, the bonus
    /// levels and the rush maps.
    static void Register();
    /// Builds campaign level `number` into `scene`; a missing or broken file is logged and leaves
    /// the scene empty of level content.
    static void Build(engine::Scene& scene, int number);
    /// Builds from the text of a data file (a test's own level).
    static bool BuildFromText(engine::Scene& scene, int number, const std::string& text, std::string& error);

    /// Builds rush map `mode` (a RushLevelMode value: bus, truck, trailer, car) from its data file,
    /// with the rush parts of the interface.
    static void BuildRushMap(engine::Scene& scene, int mode);

    /// Builds bonus level `index` (0 … 4, the order of BonusLauncher::kBonusLevels) from its data file; its
    /// "SelectedLevel" is the bonus index, as the menu hands it over.
    static void BuildBonusLevel(engine::Scene& scene, int index);

    static constexpr int kMaxLevel = 50;
};

/*
 * Lays out a town in bands going outwards from the keep-out: road, pavement, front gardens and
 * houses with trees between them, a second row of houses and a last line of trees. Build first
 * fills a Look with material indices. AroundLot then passes a frame and an index to a lambda for
 * each placement, and House turns that pair into one building. The index seeds the variation
 * through Unit, so the same index means the same house.
 */
#include "content/environments/SmallCityEnvironment.h"

#include "content/environments/EnvironmentKit.h"

#include "engine/render/Color.h"
#include "engine/render/RenderSettings.h"

#include <algorithm>
#include <cmath>

using engine::PrimitiveType;

namespace {

constexpr float kRoad = 9.0f;      // m, two lanes
constexpr float kPavement = 3.0f;  // m
constexpr float kFloor = 2.9f;     // m, storey height

struct Look {
    int road, line, pavement, walls[4], roof, roofDark, glass, door, trunk, leaves, leavesLight, pole, lamp,
        hedge;
};

// A house facing the lot, its front wall on the frame's origin and its body behind (-Z).
void House(EnvironmentKit& kit, const Look& look, const glm::mat4& frame, int i) {
    const float width = 8.0f + EnvironmentKit::Unit(i, 1u) * 3.5f;
    const float depth = 8.0f + EnvironmentKit::Unit(i, 2u) * 2.0f;
    // About 55 in 100 houses get one floor. With the extra 0.4 m the walls end at 3.3 m for one
    // floor and 6.2 m for two.
    const int floors = EnvironmentKit::Unit(i, 3u) < 0.55f ? 1 : 2;
    const float height = kFloor * static_cast<float>(floors) + 0.4f;
    // The factor 4 has to match the size of walls[]; change them together.
    kit.Block(frame, glm::vec3(0.0f, 0.0f, -depth * 0.5f), glm::vec3(width, height, depth),
              look.walls[static_cast<int>(EnvironmentKit::Unit(i, 4u) * 4.0f)]);
    // Pitched roof: two wedges meeting at a ridge over the middle, a little overhang all round.
    const float rise = 2.2f + EnvironmentKit::Unit(i, 5u) * 1.0f;
    const int roof = EnvironmentKit::Unit(i, 6u) < 0.7f ? look.roof : look.roofDark;
    // The full size of one wedge, not half of it: the whole width with 0.3 m over at each side,
    // and half the depth plus 0.3 m for the eaves.
    const glm::vec3 half(width + 0.6f, rise, depth * 0.5f + 0.3f);
    // The front wedge is turned round so that the high edges meet. For a depth of 8 m it runs from
    // z = 0.3 to the ridge at -4, and the back one from there to -8.3.
    kit.Part(frame, PrimitiveType::Ramp, glm::vec3(0.0f, height + rise * 0.5f, -depth * 0.25f + 0.15f), half,
             roof, glm::vec3(0.0f, 180.0f, 0.0f));
    kit.Part(frame, PrimitiveType::Ramp, glm::vec3(0.0f, height + rise * 0.5f, -depth * 0.75f - 0.15f), half,
             roof);
    // Front: a door on the ground floor, windows either side and on the floor above.
    const float doorX = (EnvironmentKit::Unit(i, 7u) - 0.5f) * (width - 3.0f);
    // The door's centre stays at least 1.5 m from either corner: a house 8 m wide allows -2.5 to
    // 2.5.
    kit.Block(frame, glm::vec3(doorX, 0.0f, 0.03f), glm::vec3(1.1f, 2.1f, 0.1f), look.door);
    // Windows start 1.6 m from the left corner and stop short of the right one; a width of 8 m
    // gives x = -2.4, 0 and 2.4 on each floor.
    for (int f = 0; f < floors; ++f)
        for (float x = -width * 0.5f + 1.6f; x < width * 0.5f - 1.0f; x += 2.4f) {
            // Half a window and half the door take 1.15 m together, so a limit of 1.5 m keeps a
            // strip of wall between them. Upper floors have no door and skip nothing.
            if (f == 0 && std::abs(x - doorX) < 1.5f) continue;
            kit.Part(frame, PrimitiveType::Cube, glm::vec3(x, 1.5f + kFloor * static_cast<float>(f), 0.03f),
                     glm::vec3(1.2f, 1.3f, 0.1f), look.glass);
        }
    // A hedge along the front garden.
    kit.Block(frame, glm::vec3(0.0f, 0.0f, 3.5f), glm::vec3(width - 1.0f, 0.9f, 0.8f), look.hedge);
}

}  // namespace

void SmallCityEnvironment::Build(EnvironmentKit& kit, engine::RenderSettings& settings) {
    Look look{};
    look.road = kit.Material("Road", 0x3E4146);
    look.line = kit.Material("RoadLine", 0xEDEDE6, 0.1f);
    look.pavement = kit.Material("Pavement", 0xB3AFA6);
    look.walls[0] = kit.Material("WallCream", 0xE8D9BE);
    look.walls[1] = kit.Material("WallTerracotta", 0xD29A78);
    look.walls[2] = kit.Material("WallBlue", 0xBFCCD4);
    look.walls[3] = kit.Material("WallWhite", 0xF0EBE0);
    look.roof = kit.Material("RoofTiles", 0x9C4A3A, 0.15f);
    look.roofDark = kit.Material("RoofSlate", 0x56585F, 0.2f);
    look.glass = kit.Material("Window", 0x2A3A4A, 0.7f);
    look.door = kit.Material("Door", 0x6B4A2F);
    look.trunk = kit.Material("Trunk", 0x6B4A2F);
    look.leaves = kit.Material("Leaves", 0x4A8438);
    look.leavesLight = kit.Material("LeavesLight", 0x6A9E45);
    look.pole = kit.Material("Pole", 0x50555C, 0.3f);
    look.lamp = kit.Material("Lamp", 0xFFF2C8, 0.2f, 0x6E6448);
    look.hedge = kit.Material("Hedge", 0x3F6E34);

    kit.Ring(0.0f, kRoad, look.road, 0.01f);
    // Set on the middle of the road; dashes 3 m long at every 6 m leave equal gaps.
    kit.AroundLot(kRoad * 0.5f, 6.0f, 3.0f, [&](const glm::mat4& f, int) {
        kit.Part(f, PrimitiveType::Cube, glm::vec3(0.0f, 0.015f, 0.0f), glm::vec3(3.0f, 0.02f, 0.15f),
                 look.line);
    });
    kit.Ring(kRoad, kPavement, look.pavement, 0.12f);
    // Lamps on the lot's side of the road, arms over the lanes.
    kit.AroundLot(-0.8f, 22.0f, 4.0f,
                  [&](const glm::mat4& f, int) { kit.LampPost(f, look.pole, look.lamp); });

    // Comes to 17 m. The hedges, 3.5 m in front of the houses, then stand at 13.5 m, just behind
    // the pavement's edge at 12 m.
    const float front = kRoad + kPavement + 5.0f;  // m past the keep-out: front gardens
    kit.AroundLot(front, 14.0f, 8.0f, [&](const glm::mat4& f, int i) { House(kit, look, f, i); });
    // Garden trees between the houses, then a second street of houses behind, seen over the roofs.
    kit.AroundLot(front - 1.5f, 14.0f, 1.0f, [&](const glm::mat4& f, int i) {
        // Leaves out roughly a third of the trees so the row looks irregular.
        if (EnvironmentKit::Unit(i, 9u) < 0.35f) return;
        // Moves half the 14 m spacing along the side, into the gap between two houses. The w of 1
        // makes the frame's position count as well as its rotation.
        const glm::vec3 at = glm::vec3(f * glm::vec4(7.0f, 0.0f, 0.0f, 1.0f));
        kit.Tree(at, i, look.trunk, i % 2 ? look.leaves : look.leavesLight);
    });
    // Adding 500 to the index gives this row its own seeds, so it does not mirror the houses in
    // front.
    kit.AroundLot(front + 22.0f, 16.0f, 0.0f,
                  [&](const glm::mat4& f, int i) { House(kit, look, f, i + 500); });
    kit.AroundLot(front + 40.0f, 10.0f, 0.0f, [&](const glm::mat4& f, int i) {
        kit.Tree(glm::vec3(f[3]), i + 900, look.trunk, i % 3 ? look.leaves : look.leavesLight);
    });

    settings.skyTopColor = engine::Color::Rgb(0x3F86D6);
    settings.skyHorizonColor = engine::Color::Rgb(0xD8E8F2);
    settings.skyGroundColor = engine::Color::Rgb(0x8E9288);
    settings.ambientSkyColor = engine::Color::Rgb(0xA3BCD6);
    settings.ambientGroundColor = engine::Color::Rgb(0x6E6A58);
    settings.ambientIntensity = 0.8f;
    settings.fog = true;
    settings.fogColor = settings.skyHorizonColor;
    // The fog scales with the longer half side: 60 m gives a start of 96 m and an end of 356 m.
    const float across = std::max(kit.lotHalfSize().x, kit.lotHalfSize().y);
    settings.fogStartDistance = across * 1.6f;
    settings.fogEndDistance = settings.fogStartDistance + 260.0f;
}

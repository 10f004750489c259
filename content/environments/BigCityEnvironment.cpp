#include "content/environments/BigCityEnvironment.h"

#include "content/environments/EnvironmentKit.h"

#include "engine/render/Color.h"
#include "engine/render/RenderSettings.h"

#include <algorithm>

using engine::PrimitiveType;

namespace {

constexpr float kLane = 3.5f;                 // m
constexpr float kRoad = 4.0f * kLane + 1.0f;  // m, four lanes and a central strip
constexpr float kPavement = 5.0f;             // m
constexpr float kStorey = 3.6f;               // m

struct Look {
    int road, line, centreLine, pavement, facade[4], glass, roof, pole, red, amber, green, lamp;
};

// A traffic light on the kerb, its head turned to the traffic it stops.
void TrafficLight(EnvironmentKit& kit, const Look& look, const glm::mat4& frame) {
    kit.Part(frame, PrimitiveType::Cylinder, glm::vec3(0.0f, 1.8f, 0.0f), glm::vec3(0.16f, 1.8f, 0.16f),
             look.pole);
    kit.Part(frame, PrimitiveType::Cube, glm::vec3(0.0f, 4.0f, 0.0f), glm::vec3(0.4f, 1.1f, 0.35f),
             look.pole);
    const int lamps[3] = {look.red, look.amber, look.green};
    for (int k = 0; k < 3; ++k)
        kit.Part(frame, PrimitiveType::Cylinder,
                 glm::vec3(0.0f, 4.35f - 0.34f * static_cast<float>(k), 0.18f),
                 glm::vec3(0.24f, 0.03f, 0.24f), lamps[k], glm::vec3(90.0f, 0.0f, 0.0f));
}

// A zebra crossing over the road in the middle of a side, with a light at either kerb.
void Crossing(EnvironmentKit& kit, const Look& look, const glm::mat4& frame) {
    for (float z = -0.8f; z > -kRoad + 0.5f; z -= 1.0f)
        kit.Part(frame, PrimitiveType::Cube, glm::vec3(0.0f, 0.015f, z), glm::vec3(3.5f, 0.02f, 0.5f),
                 look.line);
    TrafficLight(kit, look, frame * EnvironmentKit::Frame(glm::vec3(2.6f, 0.0f, 0.4f), 0.0f));
    // The far light faces the other way, to the lanes on the far side.
    TrafficLight(kit, look, frame * EnvironmentKit::Frame(glm::vec3(-2.6f, 0.0f, -kRoad - 0.4f), 180.0f));
}

// An office tower whose front faces the lot from the frame's origin, its body behind.
void Tower(EnvironmentKit& kit, const Look& look, const glm::mat4& frame, int i, float minHeight,
           float extra) {
    const float width = 16.0f + EnvironmentKit::Unit(i, 11u) * 8.0f;
    const float depth = 16.0f + EnvironmentKit::Unit(i, 12u) * 6.0f;
    const int storeys = static_cast<int>((minHeight + EnvironmentKit::Unit(i, 13u) * extra) / kStorey);
    const float height = static_cast<float>(storeys) * kStorey + 1.5f;
    const glm::vec3 at(0.0f, 0.0f, -depth * 0.5f);
    kit.Block(frame, at, glm::vec3(width, height, depth),
              look.facade[static_cast<int>(EnvironmentKit::Unit(i, 14u) * 4.0f)]);
    // Window bands: one slab through the tower per storey and direction shows on two faces each.
    for (int s = 0; s < storeys; ++s) {
        const float y = 1.2f + kStorey * static_cast<float>(s);
        kit.Block(frame, at + glm::vec3(0.0f, y, 0.0f),
                  glm::vec3(width * 0.9f, kStorey * 0.5f, depth + 0.08f), look.glass);
        kit.Block(frame, at + glm::vec3(0.0f, y, 0.0f),
                  glm::vec3(width + 0.08f, kStorey * 0.5f, depth * 0.9f), look.glass);
    }
    // Plant room on the roof.
    kit.Block(frame, at + glm::vec3(width * 0.1f, height, -depth * 0.1f),
              glm::vec3(width * 0.4f, 3.0f, depth * 0.4f), look.roof);
}

}  // namespace

void BigCityEnvironment::Build(EnvironmentKit& kit, engine::RenderSettings& settings) {
    Look look{};
    look.road = kit.Material("Road", 0x393C41);
    look.line = kit.Material("RoadLine", 0xEEEEE8, 0.1f);
    look.centreLine = kit.Material("CentreLine", 0xE8C23A, 0.1f);
    look.pavement = kit.Material("Pavement", 0xA9A59E);
    look.facade[0] = kit.Material("FacadeSteel", 0x8A97A6, 0.3f);
    look.facade[1] = kit.Material("FacadeStone", 0xB8B2A7);
    look.facade[2] = kit.Material("FacadeSlate", 0x6F7A86, 0.2f);
    look.facade[3] = kit.Material("FacadeSand", 0xC9BFAE);
    look.glass = kit.Material("WindowBand", 0x33485E, 0.85f, 0x0B1118);
    look.roof = kit.Material("RoofPlant", 0x5F6368);
    look.pole = kit.Material("Pole", 0x3C4046, 0.3f);
    look.red = kit.Material("SignalRed", 0xFF3B30, 0.4f, 0xC0241C);
    look.amber = kit.Material("SignalAmber", 0x5A4A1A, 0.4f);
    look.green = kit.Material("SignalGreen", 0x1F4A2A, 0.4f);
    look.lamp = kit.Material("Lamp", 0xFFF4D6, 0.2f, 0x6E6448);

    kit.Ring(0.0f, kRoad, look.road, 0.01f);
    // Lane lines either side of a double yellow middle.
    for (float lane : {kLane, 3.0f * kLane + 1.0f})
        kit.AroundLot(lane, 7.0f, 2.0f, [&](const glm::mat4& f, int) {
            kit.Part(f, PrimitiveType::Cube, glm::vec3(0.0f, 0.015f, 0.0f), glm::vec3(3.5f, 0.02f, 0.15f),
                     look.line);
        });
    for (float middle : {2.0f * kLane + 0.3f, 2.0f * kLane + 0.7f})
        kit.AroundLot(middle, 6.0f, 0.0f, [&](const glm::mat4& f, int) {
            kit.Part(f, PrimitiveType::Cube, glm::vec3(0.0f, 0.014f, 0.0f), glm::vec3(6.05f, 0.02f, 0.15f),
                     look.centreLine);
        });
    // One crossing in the middle of each side (a step longer than any side places one).
    kit.AroundLot(0.0f, 1.0e4f, 0.0f, [&](const glm::mat4& f, int) { Crossing(kit, look, f); });
    kit.Ring(kRoad, kPavement, look.pavement, 0.15f);
    kit.AroundLot(kRoad + 0.8f, 24.0f, 6.0f, [&](const glm::mat4& f, int) {
        kit.LampPost(f * EnvironmentKit::Frame(glm::vec3(0.0f, 0.15f, 0.0f), 180.0f), look.pole, look.lamp,
                     8.0f);
    });

    const float front = kRoad + kPavement + 1.0f;
    kit.AroundLot(front, 26.0f, 12.0f,
                  [&](const glm::mat4& f, int i) { Tower(kit, look, f, i, 28.0f, 45.0f); });
    kit.AroundLot(front + 34.0f, 30.0f, 0.0f,
                  [&](const glm::mat4& f, int i) { Tower(kit, look, f, i + 300, 55.0f, 60.0f); });

    settings.skyTopColor = engine::Color::Rgb(0x5E7FA3);
    settings.skyHorizonColor = engine::Color::Rgb(0xC3CACF);
    settings.skyGroundColor = engine::Color::Rgb(0x7C7E80);
    settings.ambientSkyColor = engine::Color::Rgb(0x9EAABB);
    settings.ambientGroundColor = engine::Color::Rgb(0x5E5C58);
    settings.ambientIntensity = 0.85f;
    settings.fog = true;
    settings.fogColor = settings.skyHorizonColor;
    const float across = std::max(kit.lotHalfSize().x, kit.lotHalfSize().y);
    settings.fogStartDistance = across * 1.3f;
    settings.fogEndDistance = settings.fogStartDistance + 320.0f;
}

#include "content/environments/CampingEnvironment.h"

#include "content/environments/EnvironmentKit.h"

#include "engine/render/Color.h"
#include "engine/render/RenderSettings.h"

#include <algorithm>
#include <cmath>

using engine::PrimitiveType;

namespace {

constexpr float kTrack = 5.0f;    // m, gravel track round the lot
constexpr float kPitches = 9.0f;  // m past the keep-out: tents and caravans
constexpr float kForest = 24.0f;  // m past the keep-out: where the pines start

struct Look {
    int gravel, tents[4], caravan, caravanStripe, glass, tyre, trunk, pine, pineDark, leaves, water, shore,
        hill, hillFar, wood;
};

// A ridge tent, its door towards the lot (the frame's +Z), ridge along Z.
void Tent(EnvironmentKit& kit, const Look& look, const glm::mat4& f, int i) {
    const int cloth = look.tents[static_cast<int>(EnvironmentKit::Unit(i, 91u) * 4.0f)];
    const float w = 2.4f + EnvironmentKit::Unit(i, 92u) * 0.8f,
                l = 2.8f + EnvironmentKit::Unit(i, 93u) * 0.8f;
    const float h = 1.3f + EnvironmentKit::Unit(i, 94u) * 0.4f;
    // Each half a wedge rising to the ridge; turned so its slope runs across the tent.
    kit.Part(f, PrimitiveType::Ramp, glm::vec3(-w * 0.25f, h * 0.5f, -l * 0.5f), glm::vec3(l, h, w * 0.5f),
             cloth, glm::vec3(0.0f, 90.0f, 0.0f));
    kit.Part(f, PrimitiveType::Ramp, glm::vec3(w * 0.25f, h * 0.5f, -l * 0.5f), glm::vec3(l, h, w * 0.5f),
             cloth, glm::vec3(0.0f, -90.0f, 0.0f));
}

// A touring caravan parked along the side, its door towards the lot.
void Caravan(EnvironmentKit& kit, const Look& look, const glm::mat4& f) {
    kit.Block(f, glm::vec3(0.0f, 0.45f, -1.5f), glm::vec3(5.4f, 2.2f, 2.3f), look.caravan);
    kit.Block(f, glm::vec3(0.0f, 1.2f, -1.5f), glm::vec3(5.42f, 0.18f, 2.32f), look.caravanStripe);
    for (float x : {-1.6f, 1.4f})
        kit.Block(f, glm::vec3(x, 1.5f, -0.34f), glm::vec3(1.2f, 0.6f, 0.05f), look.glass);
    kit.Block(f, glm::vec3(0.0f, 0.55f, -0.34f), glm::vec3(0.7f, 1.8f, 0.05f), look.caravanStripe);
    kit.Block(f, glm::vec3(0.3f, 0.0f, -1.5f), glm::vec3(0.66f, 0.66f, 2.42f), look.tyre);
    kit.Block(f, glm::vec3(3.4f, 0.35f, -1.5f), glm::vec3(1.6f, 0.08f, 0.1f), look.tyre);  // tow bar
}

void PicnicTable(EnvironmentKit& kit, const Look& look, const glm::mat4& f) {
    kit.Block(f, glm::vec3(0.0f, 0.72f, -1.0f), glm::vec3(1.8f, 0.06f, 0.8f), look.wood);
    for (float z : {-0.45f, -1.55f})
        kit.Block(f, glm::vec3(0.0f, 0.42f, z), glm::vec3(1.8f, 0.05f, 0.3f), look.wood);
    for (float x : {-0.75f, 0.75f})
        kit.Block(f, glm::vec3(x, 0.0f, -1.0f), glm::vec3(0.1f, 0.72f, 0.1f), look.wood);
}

}  // namespace

void CampingEnvironment::Build(EnvironmentKit& kit, engine::RenderSettings& settings) {
    Look look{};
    look.gravel = kit.Material("Gravel", 0x9C8E72);
    look.tents[0] = kit.Material("TentOrange", 0xE8793A, 0.2f);
    look.tents[1] = kit.Material("TentGreen", 0x4E8A4A, 0.2f);
    look.tents[2] = kit.Material("TentBlue", 0x3C6EB4, 0.2f);
    look.tents[3] = kit.Material("TentYellow", 0xE2C043, 0.2f);
    look.caravan = kit.Material("Caravan", 0xEDE6D6, 0.4f);
    look.caravanStripe = kit.Material("CaravanStripe", 0x7A4B32, 0.3f);
    look.glass = kit.Material("CaravanGlass", 0x24303A, 0.8f);
    look.tyre = kit.Material("Tyre", 0x1C1C1E);
    look.trunk = kit.Material("Trunk", 0x5E4129);
    look.pine = kit.Material("Pine", 0x2F5E34);
    look.pineDark = kit.Material("PineDark", 0x234A2A);
    look.leaves = kit.Material("Leaves", 0x5A8A3A);
    look.water = kit.Material("Lake", 0x3C6E8C, 0.95f);
    look.shore = kit.Material("Shore", 0xC8B68A);
    look.hill = kit.Material("Hill", 0x5E8A4A);
    look.hillFar = kit.Material("HillFar", 0x6F8F6A);
    look.wood = kit.Material("Wood", 0x8A6A44);

    kit.Ring(0.0f, kTrack, look.gravel, 0.01f);
    // Pitches: tents and caravans by turns on the two long sides and behind the spawn; a table
    // beside some of them.
    const glm::vec2& k = kit.keepOut();
    kit.AroundLot(kPitches, 11.0f, 6.0f, [&](const glm::mat4& f, int i) {
        if (f[3].z > k.y) return;  // the lake shore
        const float pick = EnvironmentKit::Unit(i, 95u);
        if (pick < 0.15f) return;
        if (pick < 0.6f)
            Tent(kit, look, f, i);
        else
            Caravan(kit, look, f);
        if (EnvironmentKit::Unit(i, 96u) < 0.4f)
            PicnicTable(kit, look, f * EnvironmentKit::Frame(glm::vec3(4.0f, 0.0f, 1.5f), 0.0f));
    });
    // Pine forest behind the pitches, in two loose rows with a few broadleaves among them.
    for (int row = 0; row < 3; ++row)
        kit.AroundLot(kForest + 9.0f * static_cast<float>(row), 7.0f + static_cast<float>(row), 0.0f,
                      [&](const glm::mat4& f, int i) {
                          const int id = i + row * 1000;
                          if (f[3].z > k.y) return;  // the lake
                          if (EnvironmentKit::Unit(id, 97u) < 0.2f) return;
                          const glm::vec3 at =
                              glm::vec3(f * glm::vec4((EnvironmentKit::Unit(id, 98u) - 0.5f) * 4.0f, 0.0f,
                                                      (EnvironmentKit::Unit(id, 99u) - 0.5f) * 4.0f, 1.0f));
                          if (EnvironmentKit::Unit(id, 100u) < 0.2f)
                              kit.Tree(at, id, look.trunk, look.leaves);
                          else
                              kit.Pine(at, id, look.trunk, id % 2 ? look.pine : look.pineDark);
                      });
    // Across the lake, the forest closes the view.
    kit.AroundLot(kForest + 44.0f, 8.0f, 0.0f, [&](const glm::mat4& f, int i) {
        if (f[3].z < k.y) return;
        kit.Pine(glm::vec3(f * glm::vec4((EnvironmentKit::Unit(i, 105u) - 0.5f) * 5.0f, 0.0f, 0.0f, 1.0f)),
                 i + 5000, look.trunk, i % 2 ? look.pine : look.pineDark);
    });
    // The lake ahead, on a sandy shore.
    const float lakeWidth = std::min(2.0f * k.x + 40.0f, 160.0f);
    const glm::vec3 lake(0.0f, 0.0f, k.y + 36.0f);
    kit.Part(EnvironmentKit::Frame(lake, 0.0f), PrimitiveType::Cylinder, glm::vec3(0.0f, 0.01f, 0.0f),
             glm::vec3(lakeWidth + 8.0f, 0.02f, 58.0f), look.shore);
    kit.Part(EnvironmentKit::Frame(lake, 0.0f), PrimitiveType::Cylinder, glm::vec3(0.0f, 0.03f, 0.0f),
             glm::vec3(lakeWidth, 0.02f, 50.0f), look.water);
    // Hills on the horizon, half sunk into the ground; the far ones paler in the haze.
    for (int h = 0; h < 10; ++h) {
        const float angle =
            glm::radians(36.0f * static_cast<float>(h) + EnvironmentKit::Unit(h, 101u) * 20.0f);
        const float reach = std::max(k.x, k.y) + 110.0f + EnvironmentKit::Unit(h, 102u) * 50.0f;
        const glm::vec3 at(std::sin(angle) * reach, 0.0f, std::cos(angle) * reach);
        const float wide = 90.0f + EnvironmentKit::Unit(h, 103u) * 70.0f,
                    high = 30.0f + EnvironmentKit::Unit(h, 104u) * 30.0f;
        kit.Part(EnvironmentKit::Frame(at, glm::degrees(angle)), PrimitiveType::Sphere, glm::vec3(0.0f),
                 glm::vec3(wide, high * 2.0f, wide * 0.6f), h % 2 ? look.hill : look.hillFar);
    }

    settings.skyTopColor = engine::Color::Rgb(0x3566A8);
    settings.skyHorizonColor = engine::Color::Rgb(0xF2C99A);
    settings.skyGroundColor = engine::Color::Rgb(0x7D8A62);
    settings.ambientSkyColor = engine::Color::Rgb(0xC9B28E);
    settings.ambientGroundColor = engine::Color::Rgb(0x5E5A3E);
    settings.ambientIntensity = 0.75f;
    settings.fog = true;
    settings.fogColor = engine::Color::Rgb(0xEBC9A0);
    const float across = std::max(kit.lotHalfSize().x, kit.lotHalfSize().y);
    settings.fogStartDistance = across * 1.5f;
    settings.fogEndDistance = settings.fogStartDistance + 300.0f;
}

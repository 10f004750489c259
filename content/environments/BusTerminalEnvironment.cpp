/*
 * Builds the bus terminal scenery out of boxes, ground bands and trees, and sets the matching
 * overcast sky, light and fog. Build first turns colours into material slots held in a Look, then
 * lays the ground bands and lets the kit's AroundLot call the shelter, bus and tree code with one
 * frame per spot. The hall is placed once, on the +Z side. All parts collect in the kit's batch,
 * so nothing reaches a scene until the kit is baked.
 */
#include "content/environments/BusTerminalEnvironment.h"

#include "content/environments/EnvironmentKit.h"

#include "engine/render/Color.h"
#include "engine/render/RenderSettings.h"

#include <algorithm>

using engine::PrimitiveType;

namespace {

constexpr float kApron = 44.0f;           // m of concrete around the lot
constexpr float kPlatform = 10.0f;        // m past the keep-out, lot side of the island
constexpr float kPlatformWidth = 4.5f;    // m
constexpr float kPlatformHeight = 0.25f;  // m, a kerb a bus pulls up to
// The hall's canopy reaches 7 m forward of this line, to 23 m, while the outer bus line ends near
// 17.8 m; moving either eats into that 5 m gap.
constexpr float kHall = 30.0f;            // m past the keep-out, front of the terminal hall
constexpr float kBusLength = 12.0f;       // m

// Slots come from one kit's batch, so a Look goes only with the kit that filled it.
struct Look {
    int apron, platform, edge, shelterGlass, shelterFrame, bench, buses[3], stripe, busGlass, tyre, hall,
        hallGlass, hallRoof, clock, trunk, leaves;
};

// A bus along the frame's X (the side it waits at), its wheels on the frame's ground.
void Bus(EnvironmentKit& kit, const Look& look, const glm::mat4& f, int i) {
    // Unit stays below 1, so the index stays within 0 to 2: 0.7 gives 2.1, hence the third paint.
    const int paint = look.buses[static_cast<int>(EnvironmentKit::Unit(i, 51u) * 3.0f)];
    kit.Block(f, glm::vec3(0.0f, 0.45f, 0.0f), glm::vec3(kBusLength, 2.75f, 2.55f), paint);
    // Wider than the body by 2.5 cm a side so the windows show, but 1 m shorter so the band stays
    // inside at both ends.
    kit.Block(f, glm::vec3(0.0f, 1.75f, 0.0f), glm::vec3(kBusLength - 1.0f, 1.05f, 2.6f), look.busGlass);
    // The windscreen marks +X as the nose, which sends the buses on all four sides the same way
    // round the lot.
    kit.Block(f, glm::vec3(kBusLength * 0.5f - 0.05f, 1.3f, 0.0f), glm::vec3(0.2f, 1.5f, 2.3f),
              look.busGlass);
    kit.Block(f, glm::vec3(0.0f, 1.05f, 0.0f), glm::vec3(kBusLength + 0.02f, 0.25f, 2.58f), look.stripe);
    // Axle blocks for wheels, as on the parked cars: cheap, and read as tyres from the lot.
    for (float x : {-kBusLength * 0.32f, kBusLength * 0.36f})
        kit.Block(f, glm::vec3(x, 0.0f, 0.0f), glm::vec3(1.0f, 0.95f, 2.62f), look.tyre);
}

void Shelter(EnvironmentKit& kit, const Look& look, const glm::mat4& f) {
    // The frame sits on the platform's lot-side edge with +Z to the lot, so the deck's middle lies
    // half a width back along -Z.
    const glm::vec3 deck(0.0f, kPlatformHeight, -kPlatformWidth * 0.5f);
    for (float x : {-2.8f, 2.8f})
        kit.Block(f, deck + glm::vec3(x, 0.0f, -0.9f), glm::vec3(0.1f, 2.6f, 0.1f), look.shelterFrame);
    kit.Block(f, deck + glm::vec3(0.0f, 2.6f, -0.3f), glm::vec3(6.2f, 0.15f, 2.0f), look.shelterFrame);
    kit.Block(f, deck + glm::vec3(0.0f, 0.2f, -0.95f), glm::vec3(5.6f, 2.2f, 0.06f), look.shelterGlass);
    kit.Block(f, deck + glm::vec3(0.0f, 0.0f, -0.6f), glm::vec3(3.0f, 0.45f, 0.45f), look.bench);
}

void Hall(EnvironmentKit& kit, const Look& look) {
    const glm::vec2& k = kit.keepOut();
    const float width = std::min(2.0f * k.x, 110.0f);
    // Turned 180 degrees to face the lot: negative Z in this frame runs away from it, and positive
    // X is world -X.
    const glm::mat4 f = EnvironmentKit::Frame(glm::vec3(0.0f, EnvironmentKit::kLawnTop, k.y + kHall), 180.0f);
    kit.Block(f, glm::vec3(0.0f, 0.0f, -10.0f), glm::vec3(width, 8.0f, 20.0f), look.hall);
    kit.Block(f, glm::vec3(0.0f, 0.6f, 0.05f), glm::vec3(width * 0.85f, 5.0f, 0.12f), look.hallGlass);
    kit.Block(f, glm::vec3(0.0f, 6.5f, 3.0f), glm::vec3(width + 4.0f, 0.5f, 8.0f), look.hallRoof);
    // The clock tower at one end of the hall.
    const glm::vec3 tower(width * 0.38f, 0.0f, -4.0f);
    kit.Block(f, tower, glm::vec3(4.5f, 20.0f, 4.5f), look.hall);
    // The quarter turn about X lays the cylinder's axis along Z, so its flat face looks at the
    // lot.
    kit.Part(f, PrimitiveType::Cylinder, tower + glm::vec3(0.0f, 16.5f, 2.3f), glm::vec3(3.0f, 0.05f, 3.0f),
             look.clock, glm::vec3(90.0f, 0.0f, 0.0f));
    kit.Block(f, tower + glm::vec3(0.0f, 20.0f, 0.0f), glm::vec3(5.0f, 0.6f, 5.0f), look.hallRoof);
}

}  // namespace

void BusTerminalEnvironment::Build(EnvironmentKit& kit, engine::RenderSettings& settings) {
    Look look{};
    look.apron = kit.Material("Apron", 0x8F8C86);
    look.platform = kit.Material("Platform", 0xB4B0A8);
    look.edge = kit.Material("PlatformEdge", 0xE8C84A, 0.1f);
    look.shelterGlass = kit.Material("ShelterGlass", 0x8FA7B5, 0.9f);
    look.shelterFrame = kit.Material("ShelterFrame", 0x3A4450, 0.4f);
    look.bench = kit.Material("Bench", 0x7A5A3C);
    look.buses[0] = kit.Material("BusYellow", 0xE0B020, 0.5f);
    look.buses[1] = kit.Material("BusBlue", 0x2F6FB0, 0.5f);
    look.buses[2] = kit.Material("BusWhite", 0xE2E2DA, 0.5f);
    look.stripe = kit.Material("BusStripe", 0xC0392B, 0.4f);
    look.busGlass = kit.Material("BusGlass", 0x1E2A36, 0.85f);
    look.tyre = kit.Material("Tyre", 0x1C1C1E);
    look.hall = kit.Material("Hall", 0xC9C2B4);
    look.hallGlass = kit.Material("HallGlass", 0x2E4658, 0.85f, 0x14191C);
    look.hallRoof = kit.Material("HallRoof", 0x54606C, 0.3f);
    look.clock = kit.Material("ClockFace", 0xF6F4EC, 0.2f, 0x7A7A74);
    look.trunk = kit.Material("Trunk", 0x6B4A2F);
    look.leaves = kit.Material("Leaves", 0x4E7F3A);

    kit.Ring(0.0f, kApron, look.apron, 0.01f);
    kit.Ring(kPlatform, kPlatformWidth, look.platform, kPlatformHeight);
    // Fills the 0.3 m just inside the platform, from 9.7 to 10 m, and stands 5 mm proud of it.
    kit.Ring(kPlatform - 0.3f, 0.3f, look.edge, kPlatformHeight + 0.005f);
    kit.AroundLot(kPlatform, 18.0f, 14.0f, [&](const glm::mat4& f, int) { Shelter(kit, look, f); });
    // Buses at the lot side of the island, and a second line behind it; a few bays stand empty.
    for (float lane : {kPlatform - 2.0f, kPlatform + kPlatformWidth + 2.0f})
        kit.AroundLot(lane, 15.0f, 12.0f, [&, lane](const glm::mat4& f, int i) {
            // The lane feeds the salt (80 and 165), so the two lines have different empty bays.
            if (EnvironmentKit::Unit(i, static_cast<uint32_t>(lane * 10.0f)) < 0.3f) return;
            Bus(kit, look, f, i + static_cast<int>(lane));
        });
    Hall(kit, look);
    kit.AroundLot(kApron + 4.0f, 11.0f, 0.0f, [&](const glm::mat4& f, int i) {
        // Drops the whole +Z row and also the trees of the two side rows that lie beyond the
        // keep-out on that side.
        if (f[3].z > kit.keepOut().y) return;  // behind the hall
        kit.Tree(glm::vec3(f[3]), i, look.trunk, look.leaves);
    });

    settings.skyTopColor = engine::Color::Rgb(0x8696A6);
    settings.skyHorizonColor = engine::Color::Rgb(0xC8CDD1);
    settings.skyGroundColor = engine::Color::Rgb(0x7A7C7C);
    settings.sunDisc = false;  // overcast
    settings.ambientSkyColor = engine::Color::Rgb(0xB0B8C2);
    settings.ambientGroundColor = engine::Color::Rgb(0x76736C);
    settings.ambientIntensity = 0.95f;
    settings.fog = true;
    // Must follow the horizon colour above, so that distant scenery fades into the sky. For a lot
    // with half sizes 50 and 30 m, fog runs from 70 to 310 m.
    settings.fogColor = settings.skyHorizonColor;
    const float across = std::max(kit.lotHalfSize().x, kit.lotHalfSize().y);
    settings.fogStartDistance = across * 1.4f;
    settings.fogEndDistance = settings.fogStartDistance + 240.0f;
}

/*
 * Surrounds the lot with a car park: tarmac, two rows of bays, an aisle with lamps and trolley
 * shelters, the store on the +Z side and trees on the others. Build fills the Look first, as the
 * helpers and lambdas take their material indices from it. BayRow and the aisle are placed through
 * AroundLot and follow the lot's sides, while Store computes its own frame from the keep-out. The
 * distances depend on each other: bay depth, aisle width and store front must still fit together
 * when one changes.
 */
#include "content/environments/SupermarketEnvironment.h"

#include "content/environments/EnvironmentKit.h"

#include "engine/render/Color.h"
#include "engine/render/RenderSettings.h"

#include <algorithm>

using engine::PrimitiveType;

namespace {

constexpr float kBayWidth = 2.7f;      // m
constexpr float kBayDepth = 5.0f;      // m
constexpr float kStoreFront = 30.0f;   // m past the keep-out, ahead of the spawn
constexpr float kStoreDepth = 40.0f;   // m
constexpr float kStoreHeight = 10.0f;  // m

struct Look {
    int tarmac, bayLine, walkway, wall, band, glass, canopy, signRed, signWhite, metal, roof, cars[5],
        carGlass, tyre, pole, lamp, trunk, leaves;
};

// A row of bays along a side: lines every bay width, cars in about half of them, some nose in,
// some reversed in.
void BayRow(EnvironmentKit& kit, const Look& look, float offset, uint32_t salt) {
    kit.AroundLot(offset, kBayWidth, 6.0f, [&](const glm::mat4& f, int i) {
        // The line starts at the row's offset and runs one bay depth away from the lot.
        kit.Part(f, PrimitiveType::Cube, glm::vec3(0.0f, 0.015f, -kBayDepth * 0.5f),
                 glm::vec3(0.12f, 0.02f, kBayDepth), look.bayLine);
        // The line is already drawn here, so a bay left empty is still marked. About 55 in 100 get
        // a car.
        if (EnvironmentKit::Unit(i, salt) < 0.45f) return;
        // A row uses three salts in sequence, for presence, direction and colour. Rows need salts
        // at least 3 apart, as 20 and 30 are, or their choices would be linked.
        const float yaw = EnvironmentKit::Unit(i, salt + 1u) < 0.6f ? 180.0f : 0.0f;
        // The offset is applied inside the bay's frame, half a bay along and half a bay deep,
        // which centres the car between this line and the next.
        kit.ParkedCar(f * EnvironmentKit::Frame(glm::vec3(kBayWidth * 0.5f, 0.0f, -kBayDepth * 0.5f), yaw),
                      look.cars[static_cast<int>(EnvironmentKit::Unit(i, salt + 2u) * 5.0f)], look.carGlass,
                      look.tyre);
    });
}

// The roof rests on four posts 2.3 m high and overhangs them by 0.2 m on each side.
void TrolleyShelter(EnvironmentKit& kit, const Look& look, const glm::mat4& f) {
    for (float x : {-2.2f, 2.2f})
        for (float z : {-1.0f, 1.0f})
            kit.Block(f, glm::vec3(x, 0.0f, z), glm::vec3(0.08f, 2.3f, 0.08f), look.metal);
    kit.Block(f, glm::vec3(0.0f, 2.3f, 0.0f), glm::vec3(4.8f, 0.12f, 2.4f), look.canopy);
    // Five trolleys 0.75 m apart, from x = -1.6 to 1.4, stay between the posts at -2.2 and 2.2.
    for (int t = 0; t < 5; ++t) {
        const float x = -1.6f + 0.75f * static_cast<float>(t);
        kit.Block(f, glm::vec3(x, 0.35f, 0.0f), glm::vec3(0.55f, 0.55f, 0.9f), look.metal);
        kit.Block(f, glm::vec3(x, 0.95f, 0.5f), glm::vec3(0.55f, 0.05f, 0.05f), look.signRed);
    }
}

void Store(EnvironmentKit& kit, const Look& look) {
    const glm::vec2& k = kit.keepOut();
    // The store grows with the lot up to a cap: a k.x of 50 gives 130 m, and from 60 upwards it
    // stays at 150 m.
    const float width = std::min(2.0f * k.x + 30.0f, 150.0f);
    // The half turn makes local +Z face the lot, so the front details use small positive z and the
    // body extends along -Z, away from the lot.
    const glm::mat4 f =
        EnvironmentKit::Frame(glm::vec3(0.0f, EnvironmentKit::kLawnTop, k.y + kStoreFront), 180.0f);
    kit.Block(f, glm::vec3(0.0f, 0.0f, -kStoreDepth * 0.5f), glm::vec3(width, kStoreHeight, kStoreDepth),
              look.wall);
    kit.Block(f, glm::vec3(0.0f, kStoreHeight, -kStoreDepth * 0.5f),
              glm::vec3(width + 0.4f, 0.8f, kStoreDepth + 0.4f), look.band);
    kit.Block(f, glm::vec3(0.0f, 0.0f, 0.05f), glm::vec3(width * 0.7f, 3.6f, 0.12f), look.glass);
    // Canopy over the entrance walk, on slim posts.
    kit.Block(f, glm::vec3(0.0f, 4.2f, 2.5f), glm::vec3(width * 0.75f, 0.4f, 5.0f), look.canopy);
    // The posts end at 4.2 m, where the canopy's underside begins, and stand 0.3 m inside its
    // outer edge at z = 5.
    for (float x = -width * 0.36f; x <= width * 0.36f; x += width * 0.12f)
        kit.Block(f, glm::vec3(x, 0.0f, 4.7f), glm::vec3(0.2f, 4.2f, 0.2f), look.metal);
    // Slab takes no frame, so this position is in world axes. It covers the 5 m in front of the
    // store, the same strip as the canopy above.
    kit.Slab(glm::vec3(0.0f, 0.0f, k.y + kStoreFront - 2.5f), glm::vec2(width, 5.0f), 0.0f, look.walkway,
             0.12f);
    // The sign over the doors: a lit red board with a white stripe.
    kit.Block(f, glm::vec3(0.0f, 6.0f, 0.3f), glm::vec3(26.0f, 3.2f, 0.4f), look.signRed);
    // The board's face is at z = 0.5 and the stripes reach 0.57, so they stand out from it; moved
    // further back they would disappear into the red.
    kit.Block(f, glm::vec3(0.0f, 7.2f, 0.52f), glm::vec3(20.0f, 0.6f, 0.1f), look.signWhite);
    kit.Block(f, glm::vec3(0.0f, 6.3f, 0.52f), glm::vec3(14.0f, 0.4f, 0.1f), look.signWhite);
}

}  // namespace

void SupermarketEnvironment::Build(EnvironmentKit& kit, engine::RenderSettings& settings) {
    Look look{};
    look.tarmac = kit.Material("Tarmac", 0x55585D);
    look.bayLine = kit.Material("BayLine", 0xF0F0EA, 0.1f);
    look.walkway = kit.Material("Walkway", 0xBDB8AE);
    look.wall = kit.Material("StoreWall", 0xE4E1DA);
    look.band = kit.Material("StoreBand", 0x2F5E8C, 0.2f);
    look.glass = kit.Material("StoreGlass", 0x2C4254, 0.85f, 0x151A1C);
    look.canopy = kit.Material("Canopy", 0xD9DCE0, 0.3f);
    look.signRed = kit.Material("SignRed", 0xD7261E, 0.3f, 0x8A120E);
    look.signWhite = kit.Material("SignWhite", 0xFFFFFF, 0.3f, 0x909090);
    look.metal = kit.Material("Metal", 0x9AA1A8, 0.6f);
    look.cars[0] = kit.Material("CarRed", 0xB3262A, 0.6f);
    look.cars[1] = kit.Material("CarSilver", 0xB9BEC4, 0.6f);
    look.cars[2] = kit.Material("CarBlue", 0x2A4E8A, 0.6f);
    look.cars[3] = kit.Material("CarBlack", 0x24262A, 0.6f);
    look.cars[4] = kit.Material("CarWhite", 0xE9E9E6, 0.6f);
    look.carGlass = kit.Material("CarGlass", 0x1E2A36, 0.8f);
    look.tyre = kit.Material("Tyre", 0x1C1C1E);
    look.pole = kit.Material("Mast", 0x6E747B, 0.3f);
    look.lamp = kit.Material("Lamp", 0xFFF6DE, 0.2f, 0x6E6448);
    look.trunk = kit.Material("Trunk", 0x6B4A2F);
    look.leaves = kit.Material("Leaves", 0x4F8A3C);

    // The car park spreads around the lot and up to the store front.
    kit.Ring(0.0f, kStoreFront, look.tarmac, 0.01f);
    // Takes the strip from 2 to 7 m past the keep-out.
    BayRow(kit, look, 2.0f, 20u);
    // Starts at 2 + 5 + 7 = 14 m, which leaves 7 to 14 m free for driving.
    BayRow(kit, look, 2.0f + kBayDepth + 7.0f, 30u);  // across a 7 m aisle
    // At 10.5 m this is the middle of the aisle between the two rows; even indices get a lamp and
    // odd ones a shelter.
    kit.AroundLot(2.0f + kBayDepth + 3.5f, 38.0f, 14.0f, [&](const glm::mat4& f, int i) {
        if (i % 2)
            TrolleyShelter(kit, look, f);
        else
            kit.LampPost(f, look.pole, look.lamp, 10.0f);
    });
    Store(kit, look);
    // Trees screen the car park's far edges on the other three sides.
    kit.AroundLot(kStoreFront + 4.0f, 9.0f, 0.0f, [&](const glm::mat4& f, int i) {
        if (f[3].z > kit.keepOut().y) return;  // the store stands there
        kit.Tree(glm::vec3(f[3]), i, look.trunk, look.leaves);
    });

    settings.skyTopColor = engine::Color::Rgb(0x3A8BE0);
    settings.skyHorizonColor = engine::Color::Rgb(0xDCEBF5);
    settings.skyGroundColor = engine::Color::Rgb(0x90928C);
    settings.ambientSkyColor = engine::Color::Rgb(0xB0C6DE);
    settings.ambientGroundColor = engine::Color::Rgb(0x74705F);
    settings.ambientIntensity = 0.9f;
    settings.fog = true;
    settings.fogColor = settings.skyHorizonColor;
    // A longer half side of 60 m starts the fog at 102 m and ends it at 382 m; a larger lot moves
    // both outwards.
    const float across = std::max(kit.lotHalfSize().x, kit.lotHalfSize().y);
    settings.fogStartDistance = across * 1.7f;
    settings.fogEndDistance = settings.fogStartDistance + 280.0f;
}

/*
 * Builds a works yard around the lot: a concrete ring, then sheds, container stacks, cranes,
 * chimneys, tanks and a pipe, and finally sky, light and fog. Build collects the material indices
 * in one Look that the helpers read, so it must be filled before the first shape is placed. The
 * helpers that take a frame work in its local axes, with -Z leading away from the lot. Size and
 * colour vary through Unit, fed with the placement index and a salt that differs for each
 * property.
 */
#include "content/environments/IndustrialEnvironment.h"

#include "content/environments/EnvironmentKit.h"

#include "engine/render/Color.h"
#include "engine/render/RenderSettings.h"

#include <algorithm>

using engine::PrimitiveType;

namespace {

constexpr float kYard = 80.0f;                      // m of concrete around the lot
// Length along the frame's X, height along Y and depth along Z; the stacking steps are derived
// from these, so changing a side moves the neighbours too.
constexpr glm::vec3 kContainer{6.1f, 2.6f, 2.44f};  // m, a twenty-foot box
constexpr float kShedFront = 8.0f;                  // m past the keep-out

struct Look {
    int yard, sheds[3], door, roofLight, containers[5], crane, craneDark, brick, band, tank, pipe;
};

// A shed facing the lot with a saw-tooth roof of three north lights.
void Shed(EnvironmentKit& kit, const Look& look, const glm::mat4& f, int i) {
    // Unit serves as a fraction from 0 up to 1, so widths run from 26 to 36 m; 0.5 gives 31 m.
    const float width = 26.0f + EnvironmentKit::Unit(i, 61u) * 10.0f;
    const float depth = 24.0f;
    const float height = 8.0f + EnvironmentKit::Unit(i, 62u) * 3.0f;
    // The factor 3 matches the size of sheds[]: 0.7 gives 2.1 and so picks index 2. Unit must stay
    // below 1, or the index would pass the end.
    const int wall = look.sheds[static_cast<int>(EnvironmentKit::Unit(i, 63u) * 3.0f)];
    // Block positions are the middle of the base, while Part positions are the middle of the
    // shape. That is why the walls start at y = 0 but the roof ramps need half their height added.
    kit.Block(f, glm::vec3(0.0f, 0.0f, -depth * 0.5f), glm::vec3(width, height, depth), wall);
    // Each ramp covers a third of the 24 m depth, with centres at -4, -12 and -20, so the three
    // together span the shed exactly. The outer two take the roof light colour and the middle one
    // the wall colour.
    for (int t = 0; t < 3; ++t)
        kit.Part(f, PrimitiveType::Ramp,
                 glm::vec3(0.0f, height + 1.25f, -depth / 6.0f - depth / 3.0f * static_cast<float>(t)),
                 glm::vec3(width, 2.5f, depth / 3.0f), t % 2 ? wall : look.roofLight,
                 glm::vec3(0.0f, 180.0f, 0.0f));
    // Centred at z = 0.05 and 0.12 deep, a door reaches from -0.01 to 0.11. It stands proud of the
    // wall at z = 0, as two faces in one plane would flicker.
    for (float x : {-width * 0.25f, width * 0.25f})
        kit.Block(f, glm::vec3(x, 0.0f, 0.05f), glm::vec3(6.0f, 5.5f, 0.12f), look.door);
}

// Containers stacked up to three high along the frame's X.
void ContainerStack(EnvironmentKit& kit, const Look& look, const glm::mat4& f, int i) {
    for (int column = 0; column < 4; ++column) {
        // Gives one to three levels: 0.5 becomes 1 + 1 = 2. The step of 7 is more than the four
        // columns, so no two stacks share a seed.
        const int high = 1 + static_cast<int>(EnvironmentKit::Unit(i * 7 + column, 71u) * 3.0f);
        for (int level = 0; level < high; ++level)
            for (int row = 0; row < 2; ++row) {
                // Within a stack the added terms reach at most 15 + 4 + 1 = 20, below the step of
                // 31, so the seeds of different stacks stay apart.
                const int paint = look.containers[static_cast<int>(
                    EnvironmentKit::Unit(i * 31 + column * 5 + level * 2 + row, 72u) * 5.0f)];
                // Columns sit 6.4 m apart at x = -9.6, -3.2, 3.2 and 9.6, centred on the frame;
                // levels rest directly on each other and the two rows are 0.2 m apart.
                kit.Block(f,
                          glm::vec3((static_cast<float>(column) - 1.5f) * (kContainer.x + 0.3f),
                                    kContainer.y * static_cast<float>(level),
                                    -1.5f - (kContainer.z + 0.2f) * static_cast<float>(row)),
                          kContainer, paint);
            }
    }
}

// Four 18 m legs stand at x = -15 and 15, 8 m apart in depth. The two beams rest on them and run 2
// m past the leg centres at each end.
void GantryCrane(EnvironmentKit& kit, const Look& look, const glm::mat4& f) {
    constexpr float kSpan = 30.0f, kHeight = 18.0f;  // m
    for (float x : {-kSpan * 0.5f, kSpan * 0.5f})
        for (float z : {-1.0f, -9.0f})
            kit.Block(f, glm::vec3(x, 0.0f, z), glm::vec3(1.0f, kHeight, 1.0f), look.crane);
    for (float z : {-1.0f, -9.0f})
        kit.Block(f, glm::vec3(0.0f, kHeight, z), glm::vec3(kSpan + 4.0f, 1.4f, 1.2f), look.crane);
    // The top of the cab meets the underside of the beams at kHeight, and its 9 m depth, from -9.5
    // to -0.5, reaches under both of them.
    kit.Block(f, glm::vec3(3.0f, kHeight - 1.5f, -5.0f), glm::vec3(3.0f, 1.5f, 9.0f), look.craneDark);
}

void TowerCrane(EnvironmentKit& kit, const Look& look, const glm::mat4& f) {
    constexpr float kMast = 42.0f;  // m
    kit.Block(f, glm::vec3(0.0f), glm::vec3(1.8f, kMast, 1.8f), look.crane);
    // Centred at x = 14 and 40 m long, the jib runs from -6 to 34: a long arm on one side of the
    // mast and a short tail on the other.
    kit.Block(f, glm::vec3(14.0f, kMast, 0.0f), glm::vec3(40.0f, 1.4f, 1.4f), look.crane);
    kit.Block(f, glm::vec3(-9.0f, kMast - 2.5f, 0.0f), glm::vec3(4.0f, 2.5f, 2.2f), look.craneDark);
    kit.Block(f, glm::vec3(1.6f, kMast - 3.0f, 0.0f), glm::vec3(2.0f, 2.2f, 2.0f), look.craneDark);
    kit.Block(f, glm::vec3(0.0f, kMast + 1.4f, 0.0f), glm::vec3(0.8f, 6.0f, 0.8f), look.crane);
}

void Chimney(EnvironmentKit& kit, const Look& look, const glm::vec3& at, int i) {
    const float height = 35.0f + EnvironmentKit::Unit(i, 81u) * 25.0f;
    const float radius = 1.6f + EnvironmentKit::Unit(i, 82u) * 0.8f;
    const glm::mat4 f = EnvironmentKit::Frame(at, 0.0f);
    // A cylinder is scaled by its full diameter but half its height, as the mesh is 2 units tall
    // and 1 wide. A 40 m chimney gets a scale of 20 and a centre at 20, which puts its foot at
    // `at`.
    kit.Part(f, PrimitiveType::Cylinder, glm::vec3(0.0f, height * 0.5f, 0.0f),
             glm::vec3(radius * 2.0f, height * 0.5f, radius * 2.0f), look.brick);
    // The bands are slightly wider than the shaft, 2.05 against 2.0 radii, so they show around it
    // instead of vanishing inside.
    for (float band : {height - 4.0f, height - 9.0f})
        kit.Part(f, PrimitiveType::Cylinder, glm::vec3(0.0f, band, 0.0f),
                 glm::vec3(radius * 2.05f, 1.2f, radius * 2.05f), look.band);
}

}  // namespace

void IndustrialEnvironment::Build(EnvironmentKit& kit, engine::RenderSettings& settings) {
    Look look{};
    look.yard = kit.Material("Yard", 0x8A8780);
    look.sheds[0] = kit.Material("ShedGrey", 0x9FA7AE, 0.3f);
    look.sheds[1] = kit.Material("ShedGreen", 0x7E8C7A, 0.3f);
    look.sheds[2] = kit.Material("ShedSand", 0xB7A88E, 0.3f);
    look.door = kit.Material("RollerDoor", 0x5A6068, 0.4f);
    look.roofLight = kit.Material("RoofLight", 0x9FB4C0, 0.8f);
    look.containers[0] = kit.Material("ContainerRust", 0xA8432E, 0.2f);
    look.containers[1] = kit.Material("ContainerBlue", 0x2F6D9E, 0.2f);
    look.containers[2] = kit.Material("ContainerGreen", 0x3F7F55, 0.2f);
    look.containers[3] = kit.Material("ContainerOrange", 0xD08E2A, 0.2f);
    look.containers[4] = kit.Material("ContainerGrey", 0x8A8F96, 0.2f);
    look.crane = kit.Material("CraneYellow", 0xE2B21E, 0.3f);
    look.craneDark = kit.Material("CraneCab", 0x3E444B, 0.4f);
    look.brick = kit.Material("Brick", 0x8E5443);
    look.band = kit.Material("ChimneyBand", 0xE9E4DC);
    look.tank = kit.Material("Tank", 0xD4D6D8, 0.5f);
    look.pipe = kit.Material("Pipe", 0x7B8087, 0.5f);

    kit.Ring(0.0f, kYard, look.yard, 0.01f);
    // Sheds and container stacks take turns along the sides; the side behind the spawn is the
    // container yard with its gantry.
    kit.AroundLot(kShedFront, 40.0f, 14.0f, [&](const glm::mat4& f, int i) {
        // f[3] is the frame's position, so this catches placements beyond the lot's -Z edge.
        // Elsewhere indices 0 and 1 give sheds and 2 gives a stack, then the pattern repeats.
        if (f[3].z < -kit.keepOut().y || i % 3 == 2)
            ContainerStack(kit, look, f, i);
        else
            Shed(kit, look, f, i);
    });
    // The 10,000 m spacing is far longer than a side, so placements do not repeat along one; index
    // 2 picks the single spot for the gantry.
    kit.AroundLot(kShedFront, 1.0e4f, 0.0f, [&](const glm::mat4& f, int i) {
        if (i == 2) GantryCrane(kit, look, f);
    });
    // Half extents about the origin, so -k.x and k.x are opposite edges. With 50 by 70, the first
    // tower crane would stand at x = -90, z = 90.
    const glm::vec2& k = kit.keepOut();
    TowerCrane(kit, look,
               EnvironmentKit::Frame(glm::vec3(-k.x - 40.0f, EnvironmentKit::kLawnTop, k.y + 20.0f), 120.0f));
    TowerCrane(kit, look,
               EnvironmentKit::Frame(glm::vec3(k.x + 45.0f, EnvironmentKit::kLawnTop, -k.y * 0.3f), 200.0f));
    // Numbers the chimneys so that each one draws its own height and radius.
    int n = 0;
    for (const glm::vec3 at :
         {glm::vec3(k.x * 0.4f, 0.0f, k.y + 55.0f), glm::vec3(-k.x * 0.2f, 0.0f, k.y + 62.0f),
          glm::vec3(k.x + 60.0f, 0.0f, k.y * 0.5f), glm::vec3(-k.x - 58.0f, 0.0f, -k.y * 0.4f)})
        Chimney(kit, look, at, n++);
    // Tanks and a pipe run between the sheds and the chimneys ahead.
    for (int t = 0; t < 3; ++t) {
        // Steps of 16 m between tanks 12 m wide leave gaps of 4 m.
        const glm::vec3 at(-k.x * 0.6f + 16.0f * static_cast<float>(t), EnvironmentKit::kLawnTop,
                           k.y + 44.0f);
        kit.Part(EnvironmentKit::Frame(at, 0.0f), PrimitiveType::Cylinder, glm::vec3(0.0f, 5.0f, 0.0f),
                 glm::vec3(12.0f, 5.0f, 12.0f), look.tank);
    }
    // The quarter turn about Z lays the cylinder along X. Its length is twice the scale, so k.x
    // makes the pipe as long as the keep-out is wide.
    kit.Part(EnvironmentKit::Frame(glm::vec3(0.0f, EnvironmentKit::kLawnTop, k.y + 36.0f), 0.0f),
             PrimitiveType::Cylinder, glm::vec3(0.0f, 3.0f, 0.0f), glm::vec3(0.8f, k.x, 0.8f), look.pipe,
             glm::vec3(0.0f, 0.0f, 90.0f));

    settings.skyTopColor = engine::Color::Rgb(0x7E92A8);
    settings.skyHorizonColor = engine::Color::Rgb(0xE0C9A6);
    settings.skyGroundColor = engine::Color::Rgb(0x857A6A);
    settings.ambientSkyColor = engine::Color::Rgb(0xC2B49A);
    settings.ambientGroundColor = engine::Color::Rgb(0x6E6250);
    settings.ambientIntensity = 0.8f;
    settings.fog = true;
    // Fog in the horizon's colour lets distant scenery fade into the sky without a visible edge.
    settings.fogColor = settings.skyHorizonColor;
    // The longer half side sets the fog, so a bigger lot pushes it back. A half size of 40 by 60
    // gives a start of 66 m and an end of 286 m.
    const float across = std::max(kit.lotHalfSize().x, kit.lotHalfSize().y);
    settings.fogStartDistance = across * 1.1f;
    settings.fogEndDistance = settings.fogStartDistance + 220.0f;
}

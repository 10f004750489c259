/*
 * Turns prop specs into invisible collision objects and a separate shared look. Add checks the
 * kind, settles the size, queues the visible pieces through Part into one batch, and has Solid
 * create the object that carries the collider. Both halves work from the same position and yaw,
 * which is what keeps them aligned. Parked cars instead come ready built, and their meshes are
 * copied into the batch. Nothing queued is visible until Finish bakes it, so Finish has to follow
 * the last Add or DressAsBarrier.
 */
#include "content/props/LevelProps.h"

#include "content/vehicles/DrivingLot.h"
#include "content/vehicles/VehicleBlueprint.h"
#include "content/vehicles/VehicleTemplate.h"
#include "game/data/Car.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Quaternion.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/Color.h"
#include "engine/render/Material.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Palette.h"

#include <glm/gtc/matrix_transform.hpp>

#include <algorithm>
#include <array>
#include <cmath>

namespace {

// One row per accepted kind; IsKind and DefaultSize both search this table. A new kind needs a
// branch in Add as well, because whatever is left over there is built as a lamp.
struct KindInfo {
    std::string_view kind;
    glm::vec3 size;  // m, width × height × length
};

// Sizes of the real things: a jersey barrier segment, a site-fence panel, a 20 ft container,
// a pallet of planks, a speed bump across one lane, a car-park lamp post.
constexpr std::array<KindInfo, 7> kKinds{{
    {"barrier", {0.6f, 0.9f, 2.0f}},
    {"fence", {0.1f, 1.8f, 3.5f}},
    {"container", {2.44f, 2.6f, 6.06f}},
    {"planks", {1.2f, 0.45f, 3.0f}},
    {"bump", {4.0f, LevelProps::kBumpHeight, 0.5f}},
    {"lamp", {0.3f, 6.0f, 0.3f}},
    {"parkedCar", {0.0f, 0.0f, 0.0f}},  // the blueprint's own
}};

// A target rather than an exact length: Barrier and Bump round to a whole number of stripes and
// then stretch them to fill the side.
constexpr float kStripe = 0.5f;  // m, length of one barrier or bump stripe

std::shared_ptr<engine::Material> Paint(const char* name, const glm::vec4& color, float gloss = 0.2f,
                                        const glm::vec4& emission = engine::Color::black) {
    auto material = engine::Material::Create(name, color, emission);
    material->SetFloat(engine::Material::kGlossiness, gloss);
    return material;
}

// The rotation is applied before the translation, so the prop turns about its own ground point.
// Parts are then laid out with y = 0 on the ground and the footprint centred on the origin.
glm::mat4 Frame(const glm::vec3& position, float yaw) {
    return glm::rotate(glm::translate(glm::mat4(1.0f), position), glm::radians(yaw), glm::vec3(0.0f, 1.0f, 0.0f));
}

// Parked cars come from showroom-like catalogue entries: small to large, a few paints.
Car ParkedCarEntry(int variant) {
    // The variant alone decides the entry, so a level looks the same on every load. The class
    // repeats every 5 variants while the tank cycles through 35 to 65 every 31: variant 3 gives
    // class 3 and tank 56, variant 5 gives class 0 and tank 39.
    Car car;
    car.carName = "ParkedCar" + std::to_string(variant);
    car.carType = CarType::Normal;
    car.carClass = static_cast<CarClass>(std::abs(variant) % 5);
    car.currentGasolineTankSize = 35.0f + static_cast<float>(std::abs(variant) * 7 % 31);
    return car;
}

}  // namespace

// The stored numbers are slots of this object's own batch and mean nothing in another one. Every
// slot must exist before the first Part call, so they are all created here.
LevelProps::LevelProps(engine::Scene& scene) : scene_(scene) {
    red_ = batch_.AddMaterial(Paint("BarrierRed", engine::Color::Rgb(0xC62828)));
    white_ = batch_.AddMaterial(Paint("BarrierWhite", engine::Color::Rgb(0xEDEDE6)));
    darkFoot_ = batch_.AddMaterial(Paint("PropFoot", engine::Color::Rgb(0x3A3B3D)));
    post_ = batch_.AddMaterial(Paint("Post", engine::Color::Rgb(0x8E949A), 0.6f));
    wire_ = batch_.AddMaterial(Paint("Wire", engine::Color::Rgb(0x5E7F5A)));
    wood_ = batch_.AddMaterial(Paint("Wood", engine::Color::Rgb(0xB0814F), 0.05f));
    woodDark_ = batch_.AddMaterial(Paint("WoodDark", engine::Color::Rgb(0x7A5532), 0.05f));
    yellow_ = batch_.AddMaterial(Paint("BumpYellow", engine::Palette::lineYellow));
    black_ = batch_.AddMaterial(Paint("BumpBlack", engine::Color::Rgb(0x202022)));
    lampHead_ = batch_.AddMaterial(Paint("LampHead", engine::Color::Rgb(0x5A6066), 0.5f));
    lampGlow_ = batch_.AddMaterial(
        Paint("LampGlow", engine::Color::Rgb(0xFFF1C8), 0.2f, engine::Color::Rgb(0xFFE7A8)));
    // The count has to match the containerPaint_ array and the modulo in Container.
    constexpr std::array<uint32_t, 4> kContainerPaints{0xB5452F, 0x2D5C8A, 0x3F7D4E, 0xD9A441};
    for (std::size_t i = 0; i < kContainerPaints.size(); ++i)
        containerPaint_[i] = batch_.AddMaterial(Paint("Container", engine::Color::Rgb(kContainerPaints[i]), 0.3f));
    containerTrim_ = batch_.AddMaterial(Paint("ContainerTrim", engine::Color::Rgb(0x2B2B2B)));
}

bool LevelProps::IsKind(std::string_view kind) {
    return std::any_of(kKinds.begin(), kKinds.end(), [&](const KindInfo& k) { return k.kind == kind; });
}

// The table's zero row means that "parkedCar" returns a zero size here; its real dimensions come
// from the blueprint.
glm::vec3 LevelProps::DefaultSize(std::string_view kind) {
    for (const KindInfo& k : kKinds)
        if (k.kind == kind) return k.size;
    // An unknown kind gets a 1 m cube, not an error; Add rejects such kinds before it asks.
    return glm::vec3(1.0f);
}

// Scale is applied first, then the part's own rotation, then the offset within the prop. `size` is
// therefore measured along the part's own axes, even when it is tilted.
void LevelProps::Part(const glm::mat4& frame, engine::PrimitiveType shape, const glm::vec3& center,
                      const glm::vec3& size, int material, const glm::vec3& euler) {
    glm::mat4 m = glm::translate(frame, center);
    if (euler != glm::vec3(0.0f)) m = m * glm::mat4_cast(engine::Quaternion::Euler(euler));
    batch_.Add(shape, glm::scale(m, size), material);
}

// Creates only the collision half; the look is not attached to it, so moving the returned object
// later would leave the drawn prop behind.
engine::GameObject* LevelProps::Solid(const PropSpec& spec, const glm::vec3& size, const char* name,
                                      const char* layer) {
    engine::GameObject* prop = engine::GameObject::Create(name, &scene_);
    prop->layer = DrivingLot::Layer(layer);
    // A spec's position is on the ground while the box is centred on its object, hence the lift by
    // half the height: a 0.9 m barrier has its centre at 0.45 m.
    prop->transform().SetPosition(spec.position + glm::vec3(0.0f, size.y * 0.5f, 0.0f));
    prop->transform().SetRotation(engine::Quaternion::Euler(0.0f, spec.yaw, 0.0f));
    prop->AddComponent<engine::BoxCollider>()->size = size;
    return prop;
}

engine::GameObject* LevelProps::Add(const PropSpec& spec) {
    if (!IsKind(spec.kind)) {
        engine::Log::Error("LevelProps: unknown prop kind \"" + spec.kind + "\"");
        return nullptr;
    }
    // Taken before the size is worked out, since a parked car ignores the spec's size.
    if (spec.kind == "parkedCar") return ParkedCar(spec);
    // All three lengths must be positive for the spec's size to count. A spec of 2 × 0 × 0 falls
    // back to the kind's full default and does not keep the 2.
    const glm::vec3 size = glm::all(glm::greaterThan(spec.size, glm::vec3(0.0f))) ? spec.size : DefaultSize(spec.kind);
    const glm::mat4 frame = Frame(spec.position, spec.yaw);
    if (spec.kind == "barrier") {
        Barrier(frame, size);
        return Solid(spec, size, "Barrier", "Level");
    }
    if (spec.kind == "fence") {
        Fence(frame, size);
        return Solid(spec, size, "Fence", "Level");
    }
    if (spec.kind == "container") {
        Container(frame, size, spec.variant);
        return Solid(spec, size, "Container", "Level");
    }
    if (spec.kind == "planks") {
        Planks(frame, size);
        return Solid(spec, size, "Planks", "Level");
    }
    if (spec.kind == "bump") {
        // Never taller than the lowest clearance, whatever the file says: a taller one would
        // meet the hull, and any hull contact fails the level.
        const glm::vec3 low(size.x, std::min(size.y, kBumpHeight), size.z);
        // The look and the collider both take the capped size, so the wheels ride on exactly what
        // is drawn.
        Bump(frame, low);
        return Solid(spec, low, "Bump", "Ground");
    }
    // A lamp post collides as its pole only; the arm and head are above every roof.
    Lamp(frame, size);
    return Solid(spec, glm::vec3(size.x, size.y, size.z), "Lamp", "Level");
}

// Adds the look only and creates no collider; that remains the business of the wall being dressed.
void LevelProps::DressAsBarrier(const glm::vec3& center, const glm::vec3& size, float yaw) {
    // Walls are written across (X) or along (Z); stripes run along the longer side.
    const bool alongX = size.x > size.z;
    // Barrier builds upwards from the ground, but a wall is given by its middle, so step down half
    // the height.
    const glm::vec3 base = center - glm::vec3(0.0f, size.y * 0.5f, 0.0f);
    // Barrier stripes along its local Z. A wall of 6 × 1 × 0.3 is passed as 0.3 × 1 × 6 and turned
    // by a further 90 degrees, which covers the same space.
    Barrier(Frame(base, yaw + (alongX ? 90.0f : 0.0f)), alongX ? glm::vec3(size.z, size.y, size.x) : size);
}

void LevelProps::Barrier(const glm::mat4& frame, const glm::vec3& size) {
    constexpr float kFoot = 0.12f;  // m, dark plinth
    Part(frame, engine::PrimitiveType::Cube, glm::vec3(0.0f, kFoot * 0.5f, 0.0f),
         glm::vec3(size.x, kFoot, size.z), darkFoot_);
    // At least one stripe, however short the barrier. A length of 2.2 m rounds to 4 stripes of
    // 0.55 m, so no cut-off piece is left at the end.
    const int stripes = std::max(1, static_cast<int>(std::round(size.z / kStripe)));
    const float length = size.z / static_cast<float>(stripes);
    for (int i = 0; i < stripes; ++i) {
        const float z = -size.z * 0.5f + length * (static_cast<float>(i) + 0.5f);
        // The body is 8% narrower than the plinth, which leaves the dark foot showing as a ledge
        // on both sides.
        Part(frame, engine::PrimitiveType::Cube, glm::vec3(0.0f, kFoot + (size.y - kFoot) * 0.5f, z),
             glm::vec3(size.x * 0.92f, size.y - kFoot, length), i % 2 == 0 ? red_ : white_);
    }
}

void LevelProps::Fence(const glm::mat4& frame, const glm::vec3& size) {
    constexpr float kPost = 0.08f;   // m, square posts
    constexpr float kRail = 0.05f;   // m
    constexpr float kPanelGap = 2.5f;  // m between posts at most
    // Rounding up keeps the gap within the limit: 3.5 m makes 2 bays, so 3 posts stand 1.75 m
    // apart.
    const int bays = std::max(1, static_cast<int>(std::ceil(size.z / kPanelGap)));
    for (int i = 0; i <= bays; ++i) {
        const float z = -size.z * 0.5f + size.z * static_cast<float>(i) / static_cast<float>(bays);
        Part(frame, engine::PrimitiveType::Cube, glm::vec3(0.0f, size.y * 0.5f, z), glm::vec3(kPost, size.y, kPost),
             post_);
    }
    for (float y : {0.15f, size.y - 0.05f})
        Part(frame, engine::PrimitiveType::Cube, glm::vec3(0.0f, y, 0.0f), glm::vec3(kRail, kRail, size.z), post_);
    // The mesh as a few wires each way: reads as a fence from the driver's seat, costs little.
    const int verticals = std::max(2, static_cast<int>(size.z / 0.25f));
    // Starts at 1 and stops short of the end because posts already stand at both ends.
    for (int i = 1; i < verticals; ++i) {
        const float z = -size.z * 0.5f + size.z * static_cast<float>(i) / static_cast<float>(verticals);
        // Each wire runs from 0.15 m up to 0.05 m below the top, which are the heights of the two
        // rails.
        Part(frame, engine::PrimitiveType::Cube, glm::vec3(0.0f, size.y * 0.5f + 0.05f, z),
             glm::vec3(0.015f, size.y - 0.2f, 0.015f), wire_);
    }
    for (float y = 0.4f; y < size.y - 0.2f; y += 0.3f)
        Part(frame, engine::PrimitiveType::Cube, glm::vec3(0.0f, y, 0.0f), glm::vec3(0.015f, 0.015f, size.z), wire_);
}

void LevelProps::Container(const glm::mat4& frame, const glm::vec3& size, int variant) {
    const int paint = containerPaint_[static_cast<std::size_t>(std::abs(variant) % 4)];
    // The shrunken body lets the full-width ribs stand out, by about 2.4 cm a side on a 2.44 m
    // wide container.
    Part(frame, engine::PrimitiveType::Cube, glm::vec3(0.0f, size.y * 0.5f, 0.0f), size * 0.98f, paint);
    // Corrugation: ribs standing out of both long sides and a frame at each end.
    constexpr float kRibPitch = 0.35f;  // m
    // The default 6.06 m length gives 17 divisions and so 16 ribs; the two ends are left to the
    // trim frame.
    const int ribs = static_cast<int>(size.z / kRibPitch);
    for (int i = 1; i < ribs; ++i) {
        const float z = -size.z * 0.5f + size.z * static_cast<float>(i) / static_cast<float>(ribs);
        Part(frame, engine::PrimitiveType::Cube, glm::vec3(0.0f, size.y * 0.5f, z),
             glm::vec3(size.x, size.y * 0.9f, 0.08f), paint);
    }
    for (float end : {-0.5f, 0.5f})
        for (float side : {-0.5f, 0.5f}) {
            Part(frame, engine::PrimitiveType::Cube, glm::vec3(side * (size.x - 0.12f), size.y * 0.5f, end * (size.z - 0.12f)),
                 glm::vec3(0.12f, size.y, 0.12f), containerTrim_);
            // Here `side` picks bottom or top instead of left or right: -0.5 puts the beam's
            // centre at 0.06 m, 0.5 puts it 0.06 m below the top.
            Part(frame, engine::PrimitiveType::Cube, glm::vec3(0.0f, (side + 0.5f) * (size.y - 0.12f) + 0.06f, end * (size.z - 0.12f)),
                 glm::vec3(size.x, 0.12f, 0.12f), containerTrim_);
        }
    // Door bars on the back end.
    for (float x : {-0.35f, -0.12f, 0.12f, 0.35f})
        Part(frame, engine::PrimitiveType::Cube, glm::vec3(x * size.x, size.y * 0.5f, -size.z * 0.5f - 0.02f),
             glm::vec3(0.04f, size.y * 0.85f, 0.04f), containerTrim_);
}

void LevelProps::Planks(const glm::mat4& frame, const glm::vec3& size) {
    // Boards on two bearers, in layers crossing nothing: the stack a builder leaves by a site.
    constexpr float kBearer = 0.1f;  // m
    for (float z : {-0.35f, 0.35f})
        Part(frame, engine::PrimitiveType::Cube, glm::vec3(0.0f, kBearer * 0.5f, z * size.z),
             glm::vec3(size.x, kBearer, 0.12f), woodDark_);
    // Rounds down and shares out the remainder: 0.35 m above the bearers makes 5 layers of 0.07 m.
    const int layers = std::max(1, static_cast<int>((size.y - kBearer) / 0.06f));
    const float board = (size.y - kBearer) / static_cast<float>(layers);
    const int across = std::max(1, static_cast<int>(size.x / 0.2f));
    for (int l = 0; l < layers; ++l)
        for (int i = 0; i < across; ++i) {
            const float x = -size.x * 0.5f + size.x * (static_cast<float>(i) + 0.5f) / static_cast<float>(across);
            // Boards of a layer stick out unevenly, as stacked by hand.
            const float shift = 0.06f * static_cast<float>(((l * 7 + i * 3) % 5) - 2);
            // Small gaps between boards and layers keep them readable as separate planks. The
            // shift is at most 12 cm either way, and boards are 15 cm shorter than the stack, so
            // an end sticks out by 4.5 cm at most.
            Part(frame, engine::PrimitiveType::Cube, glm::vec3(x, kBearer + board * (static_cast<float>(l) + 0.5f), shift),
                 glm::vec3(size.x / static_cast<float>(across) - 0.015f, board - 0.008f, size.z - 0.15f),
                 (l + i) % 3 == 0 ? woodDark_ : wood_);
        }
}

void LevelProps::Bump(const glm::mat4& frame, const glm::vec3& size) {
    // Yellow and black blocks across the lane, the way a rubber bump is moulded.
    const int stripes = std::max(1, static_cast<int>(std::round(size.x / kStripe)));
    // Stripes divide the width here, not the length as on a barrier: the default 4 m gives 8
    // blocks of 0.5 m.
    const float width = size.x / static_cast<float>(stripes);
    for (int i = 0; i < stripes; ++i) {
        const float x = -size.x * 0.5f + width * (static_cast<float>(i) + 0.5f);
        Part(frame, engine::PrimitiveType::Cube, glm::vec3(x, size.y * 0.5f, 0.0f), glm::vec3(width, size.y, size.z),
             i % 2 == 0 ? yellow_ : black_);
    }
}

void LevelProps::Lamp(const glm::mat4& frame, const glm::vec3& size) {
    const float h = size.y;
    Part(frame, engine::PrimitiveType::Cube, glm::vec3(0.0f, 0.15f, 0.0f), glm::vec3(size.x * 1.6f, 0.3f, size.z * 1.6f),
         darkFoot_);
    // Cylinders are 2 high: half the height as scale.
    Part(frame, engine::PrimitiveType::Cylinder, glm::vec3(0.0f, h * 0.5f, 0.0f), glm::vec3(size.x * 0.5f, h * 0.5f, size.z * 0.5f),
         post_);
    // The reach is fixed, whatever size the spec gives. The arm points along local +Z, so the
    // spec's yaw decides which way the lamp faces.
    constexpr float kArm = 1.2f;  // m, reach of the arm over the lot
    Part(frame, engine::PrimitiveType::Cube, glm::vec3(0.0f, h - 0.1f, kArm * 0.5f), glm::vec3(0.08f, 0.08f, kArm), post_);
    Part(frame, engine::PrimitiveType::Cube, glm::vec3(0.0f, h - 0.15f, kArm), glm::vec3(0.35f, 0.14f, 0.6f), lampHead_);
    // The glowing plate hangs 2.5 cm below the underside of the head; level with it, the plate
    // would be hidden inside.
    Part(frame, engine::PrimitiveType::Cube, glm::vec3(0.0f, h - 0.23f, kArm), glm::vec3(0.28f, 0.03f, 0.5f), lampGlow_);
}

engine::GameObject* LevelProps::ParkedCar(const PropSpec& spec) {
    const VehicleBlueprint blueprint = VehicleBlueprint::ForCar(ParkedCarEntry(spec.variant));
    engine::GameObject* car = VehicleTemplate::BuildParked(scene_, blueprint);
    car->name = "ParkedCar";
    // The car must be placed before the loop below, which bakes each part's world matrix as it
    // stands at that moment.
    car->transform().SetPosition(spec.position);
    car->transform().SetRotation(engine::Quaternion::Euler(0.0f, spec.yaw, 0.0f));
    // Forty-odd parts a car: baked with the other props they cost a few draws instead of forty.
    // The parts stay (named, as built) with their renderers off.
    for (engine::MeshRenderer* part : car->GetComponentsInChildren<engine::MeshRenderer>()) {
        const engine::MeshFilter* filter = part->filter();
        if (!filter || !filter->sharedMesh) continue;
        batch_.Add(*filter->sharedMesh, part->transform().localToWorldMatrix(), batch_.SlotFor(part->sharedMaterial()));
        // The batch now draws this part, so leaving its renderer on would draw it twice. Until
        // Finish runs, the car cannot be seen.
        part->SetEnabled(false);
    }
    return car;
}

engine::GameObject* LevelProps::Finish() {
    return batch_.Bake(scene_, "PropsLook");
}

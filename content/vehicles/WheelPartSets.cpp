/*
 * Builds the interchangeable rims and brake calipers of a wheel out of scaled primitives. Register
 * ties a vehicle's radius and width to two template paths, and the builders behind those paths
 * create a root with one child per variant, of which only the first starts active. Child order
 * follows the style tables, so one index selects the same variant in the built set and in the name
 * and colour lookups.
 */
#include "content/vehicles/WheelPartSets.h"

#include "content/vehicles/VehicleLook.h"

#include "engine/core/GameObject.h"
#include "engine/core/Quaternion.h"
#include "engine/core/Resources.h"
#include "engine/physics/LayerMask.h"
#include "engine/render/Color.h"

#include <algorithm>
#include <array>

namespace {

// One rim design. With no spokes the disc itself takes the colour; with spokes the disc is
// tyre-dark and the colour goes to the spokes. The hub takes it in both cases.
struct RimStyle {
    const char* name;
    int spokes;  // 0: a closed disc
    glm::vec4 color;
};

// Index order is the garage's rim order: the plain steel wheel first.
constexpr std::array<RimStyle, WheelPartSets::kRimVariants> kRims{{
    {"Steel", 0, engine::Color::Rgb(0xB8BCC2)},
    {"Star", 5, engine::Color::Rgb(0xD9DCE0)},
    {"Sport", 6, engine::Color::Rgb(0x26282B)},
    {"Gold", 7, engine::Color::Rgb(0xC9A227)},
    {"Mesh", 10, engine::Color::Rgb(0x55595E)},
    {"Track", 3, engine::Color::Rgb(0xF4F4F4)},
}};

// Position in this list is the caliper index, so reordering entries changes what an existing index
// shows. Raising kCaliperVariants without adding an entry still compiles, but leaves the last
// variants without a chosen colour.
constexpr std::array<glm::vec4, WheelPartSets::kCaliperVariants> kCalipers{
    engine::Color::Rgb(0x6E7378), engine::Color::Rgb(0xC8102E), engine::Color::Rgb(0xF2C200),
    engine::Color::Rgb(0x1F6FD1), engine::Color::Rgb(0x2E8B57), engine::Color::Rgb(0x1A1A1A),
};

constexpr glm::vec4 kTyre = engine::Color::Rgb(0x1C1C1E);
constexpr float kRubberGloss = 0.05f;  // tyres stay matt beside the polished rims
constexpr float kMetalGloss = 0.8f;

// A leaf part: placed, turned and stretched under `parent`, then dressed.
engine::GameObject* Part(engine::GameObject& parent, std::string name, const glm::vec3& position,
                         const glm::vec3& euler, const glm::vec3& scale, const PartLook& look) {
    engine::GameObject* part = parent.AddChild(std::move(name));
    // The layer is copied at this moment, so the parent's layer must be set before its parts are
    // added.
    part->layer = parent.layer;
    engine::Transform& t = part->transform();
    t.SetLocalPosition(position);
    t.SetLocalRotation(engine::Quaternion::Euler(euler));
    t.SetLocalScale(scale);
    VehicleLook::Dress(*part, look);
    return part;
}

// Cylinders stand along Y; a wheel's axle is X.
constexpr glm::vec3 kOnAxle{0.0f, 0.0f, 90.0f};

}  // namespace

namespace {

// Pulls an index into the table instead of failing: with six entries, -1 becomes 0 and 9 becomes
// 5. The count must be at least 1, or the upper bound would fall below the lower one.
std::size_t Clamped(int index, std::size_t count) {
    return static_cast<std::size_t>(std::clamp(index, 0, static_cast<int>(count) - 1));
}

}  // namespace

const char* WheelPartSets::RimName(int index) { return kRims[Clamped(index, kRims.size())].name; }

glm::vec4 WheelPartSets::RimColor(int index) { return kRims[Clamped(index, kRims.size())].color; }

glm::vec4 WheelPartSets::CaliperColor(int index) { return kCalipers[Clamped(index, kCalipers.size())]; }

std::string WheelPartSets::RimsPath(const std::string& vehicleName) {
    return "VehicleParts/" + vehicleName + "/Rims";
}

std::string WheelPartSets::CalipersPath(const std::string& vehicleName) {
    return "VehicleParts/" + vehicleName + "/Calipers";
}

// Radius and width are copied into both builders, so they outlive this call. The vehicle name in
// the path keeps sets of differently sized wheels apart.
void WheelPartSets::Register(const std::string& vehicleName, float radius, float width) {
    engine::Resources::RegisterTemplate(RimsPath(vehicleName), [radius, width](engine::Scene& scene) {
        return BuildRims(scene, radius, width);
    });
    engine::Resources::RegisterTemplate(CalipersPath(vehicleName), [radius, width](engine::Scene& scene) {
        return BuildCalipers(scene, radius, width);
    });
}

engine::GameObject* WheelPartSets::BuildRims(engine::Scene& scene, float radius, float width) {
    engine::GameObject* set = engine::GameObject::Create("Rims", &scene);
    set->layer = engine::LayerMask::NameToLayer("Player");
    // A wheel radius of 0.35 gives a rim radius of 0.217, which leaves the outer 38 percent as
    // tyre.
    const float rimRadius = radius * 0.62f;
    const float face = -width * 0.42f;  // outboard face of a left wheel
    for (int i = 0; i < kRimVariants; ++i) {
        const RimStyle& style = kRims[static_cast<std::size_t>(i)];
        // Index and style name together form the child's name, such as "Rim0Steel" or "Rim1Star".
        engine::GameObject* variant = set->AddChild(std::string("Rim") + std::to_string(i) + style.name);
        variant->layer = set->layer;
        Part(*variant, "Tyre", glm::vec3(0.0f), kOnAxle,
             glm::vec3(radius * 2.0f, width * 0.5f, radius * 2.0f), {engine::PrimitiveType::Cylinder, kTyre, {0, 0, 0, 1}, false, kRubberGloss});
        Part(*variant, "Disc", glm::vec3(face, 0.0f, 0.0f), kOnAxle,
             glm::vec3(rimRadius * 2.0f, 0.02f, rimRadius * 2.0f),
             {engine::PrimitiveType::Cylinder, style.spokes == 0 ? style.color : kTyre});
        // A closed disc has zero spokes and skips this loop, which also keeps the division below
        // from ever seeing a zero.
        for (int s = 0; s < style.spokes; ++s) {
            // Spreads the spokes evenly about the axle: five of them stand at 0, 72, 144, 216 and
            // 288 degrees.
            const float angle = 360.0f * static_cast<float>(s) / static_cast<float>(style.spokes);
            const glm::quat turn = engine::Quaternion::Euler(angle, 0.0f, 0.0f);
            // The same angle turns both the spoke's centre, half a rim radius out from the axle,
            // and the spoke itself, so its long side keeps pointing outward. The sideways shift
            // lies along the axle and is not affected by the turn.
            Part(*variant, "Spoke" + std::to_string(s),
                 glm::vec3(face - 0.015f, 0.0f, 0.0f) + turn * glm::vec3(0.0f, rimRadius * 0.5f, 0.0f),
                 glm::vec3(angle, 0.0f, 0.0f), glm::vec3(0.02f, rimRadius, rimRadius * 0.18f),
                 {engine::PrimitiveType::Cube, style.color, {0, 0, 0, 1}, false, kMetalGloss});
        }
        // Sits slightly further outboard than the spokes, over the point where they meet.
        Part(*variant, "Hub", glm::vec3(face - 0.02f, 0.0f, 0.0f), kOnAxle,
             glm::vec3(rimRadius * 0.4f, 0.03f, rimRadius * 0.4f),
             {engine::PrimitiveType::Cylinder, style.color, {0, 0, 0, 1}, false, kMetalGloss});
        // Exactly one variant starts active. Code that picks another must switch this one off too,
        // or both show at once.
        variant->SetActive(i == 0);
    }
    return set;
}

// Mirrors BuildRims, but the variants share one shape and differ only in colour.
engine::GameObject* WheelPartSets::BuildCalipers(engine::Scene& scene, float radius, float width) {
    engine::GameObject* set = engine::GameObject::Create("Calipers", &scene);
    set->layer = engine::LayerMask::NameToLayer("Player");
    for (int i = 0; i < kCaliperVariants; ++i) {
        engine::GameObject* variant = set->AddChild("Caliper" + std::to_string(i));
        variant->layer = set->layer;
        // Behind the rim at the top rear of the brake disc; it does not spin, so it stays there.
        Part(*variant, "Body", glm::vec3(-width * 0.2f, radius * 0.3f, -radius * 0.25f),
             glm::vec3(-35.0f, 0.0f, 0.0f), glm::vec3(width * 0.25f, radius * 0.35f, radius * 0.16f),
             {engine::PrimitiveType::Cube, kCalipers[static_cast<std::size_t>(i)]});
        variant->SetActive(i == 0);
    }
    return set;
}

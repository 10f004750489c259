#include "content/vehicles/DrivingLot.h"

#include "engine/core/GameObject.h"
#include "engine/core/Quaternion.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/LayerMask.h"
#include "engine/render/Material.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Palette.h"
#include "engine/render/PrimitiveMeshes.h"

#include <cmath>
#include <string>

namespace {

// The drawn box of a piece, as a child: the piece's own scale stays 1 so its collider keeps the
// size it was given.
engine::GameObject* Surface(engine::GameObject& piece, const glm::vec3& center, const glm::vec3& size,
                            const glm::vec4& color) {
    engine::GameObject* look = piece.AddChild("Surface");
    look->layer = piece.layer;
    look->transform().SetLocalPosition(center);
    look->transform().SetLocalScale(size);
    look->AddComponent<engine::MeshFilter>()->sharedMesh = engine::PrimitiveMeshes::Get(engine::PrimitiveType::Cube);
    look->AddComponent<engine::MeshRenderer>()->SetSharedMaterial(engine::Material::Create(piece.name, color));
    return look;
}

// A box under `parent` whose top face passes through the object's origin.
engine::GameObject* Slab(engine::GameObject& parent, std::string name, const glm::vec3& position, float pitch,
                         const glm::vec3& size) {
    engine::GameObject* slab = parent.AddChild(std::move(name));
    slab->layer = parent.layer;
    slab->transform().SetLocalPosition(position);
    slab->transform().SetLocalRotation(engine::Quaternion::Euler(pitch, 0.0f, 0.0f));
    auto* box = slab->AddComponent<engine::BoxCollider>();
    box->center = glm::vec3(0.0f, -size.y * 0.5f, 0.0f);
    box->size = size;
    Surface(*slab, box->center, size, engine::Palette::concrete);
    return slab;
}

// An incline of `length` (m, along its surface) whose top face starts at `start`; `pitch` in the
// game's convention: negative climbs along +Z.
engine::GameObject* Incline(engine::GameObject& parent, std::string name, const glm::vec3& start, float pitch,
                            float width, float length) {
    const glm::vec3 middle =
        start + engine::Quaternion::Euler(pitch, 0.0f, 0.0f) * glm::vec3(0.0f, 0.0f, length * 0.5f);
    return Slab(parent, std::move(name), middle, pitch, glm::vec3(width, 1.0f, length));
}

engine::GameObject* RampVolume(engine::GameObject& parent, std::string name, float zFrom, float zTo,
                               float width, float height) {
    engine::GameObject* volume = parent.AddChild(std::move(name));
    volume->layer = parent.layer;
    volume->tag = "Ramp";
    // From the ground to well above a car's roof on the incline.
    volume->transform().SetLocalPosition(glm::vec3(0.0f, 0.0f, (zFrom + zTo) * 0.5f));
    auto* box = volume->AddComponent<engine::BoxCollider>();
    box->isTrigger = true;
    box->center = glm::vec3(0.0f, (height + 3.0f) * 0.5f, 0.0f);
    box->size = glm::vec3(width, height + 3.0f, zTo - zFrom);
    return volume;
}

}  // namespace

int DrivingLot::Layer(const char* name) {
    const int layer = engine::LayerMask::NameToLayer(name);
    return layer < 0 ? 0 : layer;
}

engine::GameObject* DrivingLot::AddGround(engine::Scene& scene, const glm::vec3& top,
                                          const glm::vec2& halfSize) {
    engine::GameObject* ground = engine::GameObject::Create("Ground", &scene);
    ground->layer = Layer("Ground");
    ground->transform().SetPosition(top);
    auto* box = ground->AddComponent<engine::BoxCollider>();
    box->center = glm::vec3(0.0f, -0.5f, 0.0f);
    box->size = glm::vec3(halfSize.x * 2.0f, 1.0f, halfSize.y * 2.0f);
    // The lot's top face is the lowest thing in it: as a shadow caster it would only fill the
    // whole shadow map with depth it never casts.
    Surface(*ground, box->center, box->size, engine::Palette::asphalt)->GetComponent<engine::MeshRenderer>()->castShadows =
        false;
    return ground;
}

engine::GameObject* DrivingLot::AddSlope(engine::Scene& scene, float percent, const glm::vec3& foot,
                                         float width, float run, float terrace) {
    engine::GameObject* slope = engine::GameObject::Create("Slope", &scene);
    slope->layer = Layer("Ground");
    slope->transform().SetPosition(foot);
    const float rise = run * percent / 100.0f;
    const float pitch = -glm::degrees(std::atan(percent / 100.0f));
    Incline(*slope, "Incline", glm::vec3(0.0f), pitch, width, std::sqrt(run * run + rise * rise));
    // The terrace reaches down to the ground so nothing can drive under it.
    Slab(*slope, "Terrace", glm::vec3(0.0f, rise, run + terrace * 0.5f), 0.0f,
         glm::vec3(width, rise + 1.0f, terrace));
    return slope;
}

engine::GameObject* DrivingLot::AddRamp(engine::Scene& scene, float degrees, const glm::vec3& foot,
                                        float width, float height, float deck) {
    engine::GameObject* ramp = engine::GameObject::Create("Ramp", &scene);
    ramp->layer = Layer("Ground");
    ramp->transform().SetPosition(foot);
    const float run = height / std::tan(glm::radians(degrees));
    const float length = height / std::sin(glm::radians(degrees));
    Incline(*ramp, "Up", glm::vec3(0.0f), -degrees, width, length);
    Slab(*ramp, "Deck", glm::vec3(0.0f, height, run + deck * 0.5f), 0.0f,
         glm::vec3(width, height + 1.0f, deck));
    Incline(*ramp, "Down", glm::vec3(0.0f, height, run + deck), degrees, width, length);
    RampVolume(*ramp, "UpVolume", 0.0f, run, width, height);
    RampVolume(*ramp, "DownVolume", run + deck, run + deck + run, width, height);
    return ramp;
}

engine::GameObject* DrivingLot::AddWall(engine::Scene& scene, const glm::vec3& center,
                                        const glm::vec3& size) {
    engine::GameObject* wall = engine::GameObject::Create("Wall", &scene);
    wall->layer = Layer("Level");
    wall->transform().SetPosition(center);
    auto* box = wall->AddComponent<engine::BoxCollider>();
    box->size = size;
    Surface(*wall, glm::vec3(0.0f), size, engine::Palette::obstacleOrange);
    return wall;
}

engine::GameObject* DrivingLot::AddMarking(engine::Scene& scene, const glm::vec3& center, const glm::vec2& size,
                                           const glm::vec4& color) {
    engine::GameObject* line = engine::GameObject::Create("Marking", &scene);
    line->layer = Layer("Ground");
    line->transform().SetPosition(center);
    // Paint lies a few millimetres proud of the surface: enough to win the depth test at a
    // distance, too little for a wheel or a shadow to notice.
    engine::GameObject* paint = Surface(*line, glm::vec3(0.0f, kMarkingLift * 0.5f, 0.0f),
                                        glm::vec3(size.x, kMarkingLift, size.y), color);
    paint->GetComponent<engine::MeshRenderer>()->castShadows = false;
    return line;
}

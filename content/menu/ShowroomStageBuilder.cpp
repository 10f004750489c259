#include "content/menu/ShowroomStageBuilder.h"

#include "content/menu/MenuKit.h"
#include "game/menu/ShowroomTurntable.h"

#include "engine/core/GameObject.h"
#include "engine/core/Quaternion.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/Color.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/Palette.h"
#include "engine/render/Primitive.h"
#include "engine/render/RenderSettings.h"

using engine::Palette;

namespace {

// A high key light from the front left, so the bonnet and one flank catch it and the shadow
// falls on the disc beside the car.
constexpr float kSunPitch = 58.0f;  // degrees below the horizon
constexpr float kSunYaw = 150.0f;   // degrees, heading of the light's travel
constexpr float kFieldOfView = 38.0f;  // degrees; a longer lens flattens the car less than 60
constexpr float kFloorSize = 8.0f;     // × 10 m, the Plane's own size

engine::GameObject& Piece(engine::PrimitiveType type, const char* name, const glm::vec4& colour,
                          const glm::vec3& position, const glm::vec3& scale,
                          const glm::vec4& glow = engine::Color::black) {
    engine::GameObject* piece = engine::Primitive::Create(type, name, nullptr, engine::Material::Create(name, colour, glow));
    piece->transform().SetPosition(position);
    piece->transform().SetLocalScale(scale);
    return *piece;
}

}  // namespace

ShowroomStageBuilder::Built ShowroomStageBuilder::Build(engine::Scene& scene) {
    Built built;
    auto* settings = engine::GameObject::Create("ShowroomLighting", &scene)->AddComponent<engine::RenderSettings>();
    settings->ambientIntensity = 0.75f;
    settings->ambientSkyColor = engine::Color::Rgb(0xAFC3DD);
    settings->ambientGroundColor = engine::Color::Rgb(0x3A3F4A);
    // The floor fades into the interface's backdrop colour, so the hall has no visible edge.
    settings->fog = true;
    settings->fogColor = MenuKit::kBackdrop;
    settings->fogStartDistance = 9.0f;
    settings->fogEndDistance = 30.0f;

    engine::GameObject* sun = engine::GameObject::Create("ShowroomSun", &scene);
    sun->transform().SetRotation(engine::Quaternion::Euler(kSunPitch, kSunYaw, 0.0f));
    sun->AddComponent<engine::Light>()->shadowStrength = 0.6f;

    Piece(engine::PrimitiveType::Plane, "ShowroomFloor", engine::Color::Rgb(0x232A36), glm::vec3(0.0f),
          glm::vec3(kFloorSize, 1.0f, kFloorSize));
    // A thin glowing ring under the disc's edge marks the stage.
    const float ring = kDiscRadius * 2.0f + 0.16f;
    Piece(engine::PrimitiveType::Cylinder, "TurntableRing", Palette::accent, glm::vec3(0.0f, kDiscHeight * 0.4f, 0.0f),
          glm::vec3(ring, kDiscHeight * 0.4f, ring), engine::Color::WithAlpha(Palette::accent * 0.45f, 1.0f));
    Piece(engine::PrimitiveType::Cylinder, "Turntable", engine::Color::Rgb(0x4A5466),
          glm::vec3(0.0f, kDiscHeight * 0.5f, 0.0f), glm::vec3(kDiscRadius * 2.0f, kDiscHeight * 0.5f, kDiscRadius * 2.0f));

    engine::GameObject* spawn = engine::GameObject::Create("spawnPoint", &scene);
    spawn->transform().SetPosition(glm::vec3(0.0f, kDiscHeight, 0.0f));
    built.spawnPoint = engine::Ref<engine::GameObject>(spawn);

    engine::GameObject* cameraObject = engine::GameObject::Create("ShowroomCamera", &scene);
    cameraObject->tag = "MainCamera";
    auto* camera = cameraObject->AddComponent<engine::Camera>();
    camera->fieldOfView = kFieldOfView;
    camera->clearFlags = engine::Camera::ClearFlags::SolidColor;
    camera->backgroundColor = MenuKit::kBackdrop;
    auto* turntable = cameraObject->AddComponent<ShowroomTurntable>();
    turntable->target = built.spawnPoint;
    built.turntable = engine::Ref<ShowroomTurntable>(turntable);
    return built;
}

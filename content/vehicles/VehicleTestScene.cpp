#include "content/vehicles/VehicleTestScene.h"

#include "content/vehicles/DrivingLot.h"
#include "content/vehicles/LotFollowCamera.h"
#include "content/vehicles/VehicleTemplates.h"
#include "game/vehicle/CarSoundManager.h"
#include "game/vehicle/WheelDrive.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Quaternion.h"
#include "engine/core/Resources.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/Palette.h"
#include "engine/render/RenderSettings.h"

namespace {

// Afternoon sun from behind the spawn's left shoulder: long enough shadows to read the wheels'
// contact with the ground, high enough that the cars do not shade each other's bays.
constexpr float kSunPitch = 50.0f;  // degrees below the horizon
constexpr float kSunYaw = 35.0f;    // degrees, heading of the light's travel

void AddSky(engine::Scene& scene) {
    engine::GameObject* sun = engine::GameObject::Create("Sun", &scene);
    sun->transform().SetRotation(engine::Quaternion::Euler(kSunPitch, kSunYaw, 0.0f));
    auto* light = sun->AddComponent<engine::Light>();
    light->shadows = engine::Light::Shadows::Soft;

    auto* settings = engine::GameObject::Create("RenderSettings", &scene)->AddComponent<engine::RenderSettings>();
    // Flanks turned from the sun must still show their colour: more sky light than the default.
    settings->ambientIntensity = 0.8f;
    settings->fog = true;
    // The lot is 160 m across: fog begins past its near half so the far edge softens into the sky.
    settings->fogStartDistance = 60.0f;
    settings->fogEndDistance = 260.0f;
}

// Bays either side of the spawn and a centre line down the lot, so turning and parking can be
// judged against something.
void AddMarkings(engine::Scene& scene) {
    constexpr float kBayWidth = 2.6f;   // m
    constexpr float kBayLength = 5.5f;  // m
    constexpr float kLine = 0.12f;      // m, width of a painted line
    for (float side : {-1.0f, 1.0f}) {
        const float x = side * 6.0f;
        for (int i = 0; i <= 4; ++i) {
            const float z = 12.0f + static_cast<float>(i) * kBayWidth;
            DrivingLot::AddMarking(scene, glm::vec3(x, 0.0f, z), glm::vec2(kBayLength, kLine),
                                   engine::Palette::lineWhite);
        }
    }
    for (int i = 0; i < 12; ++i)
        DrivingLot::AddMarking(scene, glm::vec3(0.0f, 0.0f, -20.0f + static_cast<float>(i) * 6.0f),
                               glm::vec2(kLine, 3.0f), engine::Palette::lineYellow);
}

void AddCamera(engine::Scene& scene, engine::GameObject* car) {
    engine::GameObject* object = engine::GameObject::Create("LotCamera", &scene);
    object->tag = "MainCamera";
    object->transform().SetPosition(glm::vec3(0.0f, 3.0f, -7.0f));
    object->transform().LookAt(glm::vec3(0.0f, 1.0f, 0.0f));
    object->AddComponent<engine::Camera>();
    auto* follow = object->AddComponent<LotFollowCamera>();
    follow->target = engine::Ref<engine::GameObject>(car);
}

}  // namespace

void VehicleTestScene::Build(engine::Scene& scene) {
    DrivingLot::AddGround(scene, glm::vec3(0.0f), glm::vec2(80.0f, 80.0f));
    DrivingLot::AddSlope(scene, 10.0f, glm::vec3(20.0f, 0.0f, 0.0f), 8.0f, 30.0f, 12.0f);
    DrivingLot::AddRamp(scene, 10.0f, glm::vec3(-20.0f, 0.0f, 5.0f), 5.0f, 1.0f, 8.0f);
    AddMarkings(scene);
    AddSky(scene);
    engine::GameObject* spawn = engine::GameObject::Create("SpawnPoint", &scene);

    CarData catalogue;
    if (!VehicleTemplates::LoadCatalogue(catalogue) || catalogue.cars.empty()) {
        engine::Log::Error("VehicleTest: the car catalogue has no car to place");
        AddCamera(scene, nullptr);
        return;
    }
    const Car& car = catalogue.cars.front();
    engine::GameObject* vehicle = engine::Resources::Instantiate(
        "CarPrefabs/" + car.carName, spawn->transform().position(), spawn->transform().rotation());
    AddCamera(scene, vehicle);
    if (!vehicle) return;  // the template lookup has logged it
    vehicle->name = car.carName;
    auto* drive = vehicle->GetComponent<WheelDrive>();
    drive->isMobile = false;
    drive->carType = car.carType;
    drive->maxTorque = car.currentEngineTorque;
    drive->brakeTorque = car.currentBrakePower;
    drive->maxAngle = car.currentSteerAngle;
    // No level controller releases the body here: it drives from the first frame.
    vehicle->GetComponent<engine::Rigidbody>()->SetKinematic(false);
    // Nor does a count-down switch the engine sound on: it runs from the start.
    if (auto* engineSound = vehicle->GetComponent<CarSoundManager>()) engineSound->SetEnabled(true);
}

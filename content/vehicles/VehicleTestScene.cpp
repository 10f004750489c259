#include "content/vehicles/VehicleTestScene.h"

#include "content/vehicles/DrivingLot.h"
#include "content/vehicles/VehicleTemplates.h"
#include "game/vehicle/WheelDrive.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/physics/Rigidbody.h"

void VehicleTestScene::Build(engine::Scene& scene) {
    DrivingLot::AddGround(scene, glm::vec3(0.0f), glm::vec2(80.0f, 80.0f));
    DrivingLot::AddSlope(scene, 10.0f, glm::vec3(20.0f, 0.0f, 0.0f), 8.0f, 30.0f, 12.0f);
    DrivingLot::AddRamp(scene, 10.0f, glm::vec3(-20.0f, 0.0f, 5.0f), 5.0f, 1.0f, 8.0f);
    engine::GameObject* spawn = engine::GameObject::Create("SpawnPoint", &scene);

    CarData catalogue;
    if (!VehicleTemplates::LoadCatalogue(catalogue) || catalogue.cars.empty()) {
        engine::Log::Error("VehicleTest: the car catalogue has no car to place");
        return;
    }
    const Car& car = catalogue.cars.front();
    engine::GameObject* vehicle = engine::Resources::Instantiate(
        "CarPrefabs/" + car.carName, spawn->transform().position(), spawn->transform().rotation());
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
}

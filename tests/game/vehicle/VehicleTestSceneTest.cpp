/*
 * Loads the vehicle test scene by name and drives its car with scripted key presses, as someone at
 * the keyboard would. The fixture registers the authored templates and the scene's builder before
 * loading, runs half a second, and then finds the car by its catalogue name. The tests read
 * position, speed and wheels through the base helpers.
 */
#include "VehicleTestContext.h"
#include "content/vehicles/VehicleTestScene.h"

#include "engine/core/Scene.h"

#include <string>

namespace {

class VehicleTestLot : public VehicleTestContext {
protected:
    void SetUp() override {
        VehicleTestContext::SetUp();
        ASSERT_TRUE(VehicleTemplates::LoadCatalogue(authored));
        VehicleTemplates::Register();
        engine::SceneManager::RegisterScene(VehicleTestScene::kName, VehicleTestScene::Build);
        engine::SceneManager::LoadScene(VehicleTestScene::kName);
        Run(0.5f);
        // The scene places the car, not Spawn, so the pointers the helpers read are filled in
        // here.
        vehicle = engine::GameObject::Find(authored.cars.front().carName);
        ASSERT_NE(vehicle, nullptr);
        drive = vehicle->GetComponent<WheelDrive>();
        body = vehicle->GetComponent<engine::Rigidbody>();
    }

    CarData authored;
};

TEST_F(VehicleTestLot, TheFirstCatalogueCarStandsAtTheSpawnPointReadyForTheKeyboard) {
    EXPECT_EQ(engine::SceneManager::GetActiveScene()->name(), "VehicleTest");
    engine::GameObject* spawn = engine::GameObject::Find("SpawnPoint");
    ASSERT_NE(spawn, nullptr);
    EXPECT_LT(glm::length(Position() - spawn->transform().position()), 0.05f);
    EXPECT_FALSE(drive->isMobile);
    EXPECT_FALSE(body->isKinematic());
    EXPECT_FLOAT_EQ(drive->maxTorque, authored.cars.front().currentEngineTorque);
    EXPECT_FALSE(engine::GameObject::FindGameObjectsWithTag("Ramp").empty());
    EXPECT_NE(engine::GameObject::Find("Slope"), nullptr);
}

TEST_F(VehicleTestLot, ArrowsDriveAndSteerAndSpaceBrakes) {
    keys->KeyDown(engine::KeyCode::UpArrow);
    Run(3.0f);
    EXPECT_GT(Position().z, 3.0f);
    keys->KeyDown(engine::KeyCode::LeftArrow);
    Run(0.5f);
    EXPECT_LT(Wheel("FrontLeft")->steerAngle, -drive->maxAngle * 0.9f) << "left is a negative steer";
    keys->KeyUp(engine::KeyCode::LeftArrow);
    keys->KeyUp(engine::KeyCode::UpArrow);
    // Gas and steering are released first, so the brake alone has to bring the car to rest.
    keys->KeyDown(engine::KeyCode::Space);
    Run(4.0f);
    EXPECT_LT(glm::length(body->velocity()), 0.05f);
    EXPECT_TRUE(drive->stopLight->activeSelf());
    keys->KeyUp(engine::KeyCode::Space);
    keys->KeyDown(engine::KeyCode::DownArrow);
    // Taken once the car has stopped. The limit below allows up to 1 m of forward movement before
    // it backs up.
    const float z = Position().z;
    Run(2.0f);
    EXPECT_LT(ForwardSpeed(), -0.5f) << "down reverses";
    EXPECT_LT(Position().z, z + 1.0f);
}

}  // namespace

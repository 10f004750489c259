/*
 * Builds vehicles from the authored catalogue and checks that they carry the parts, tags, triggers
 * and references that other code looks up by name, that they settle on their wheels, and that
 * sizes, masses and acceleration are plausible. The catalogue is loaded into `authored` and its
 * templates are registered; a vehicle is then instantiated by the path "CarPrefabs/" plus its
 * catalogue name. Registration must follow the base setup, which resets the runtime and registers
 * a small catalogue of its own. The last test works without the fixture, on a content folder it
 * writes itself.
 */
#include "VehicleTestContext.h"
#include "content/vehicles/VehicleBlueprint.h"
#include "game/vehicle/bodyMaterial.h"
#include "tests/support/TempDir.h"

#include "engine/physics/BallJoint.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/LayerMask.h"

#include <filesystem>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace {

// The authored catalogue and its templates, as the game registers them.
class AuthoredVehicles : public VehicleTestContext {
protected:
    void SetUp() override {
        VehicleTestContext::SetUp();
        // A fatal failure in SetUp keeps the test body from running, so no test works on an empty
        // catalogue.
        ASSERT_TRUE(VehicleTemplates::LoadCatalogue(authored));
        VehicleTemplates::Register();
    }

    // Stores the vehicle for the base class's helpers but leaves `drive` and `body` unset; a test
    // that needs ForwardSpeed has to fill in `body` itself.
    engine::GameObject* Build(const Car& car) {
        vehicle = engine::Resources::Instantiate("CarPrefabs/" + car.carName, glm::vec3(0.0f),
                                                 glm::quat(1, 0, 0, 0));
        return vehicle;
    }

    CarData authored;
};

// What the level start, the cameras, the park spots and the sensors look up on a vehicle.
void ExpectLevelStartLayout(engine::GameObject& root, bool hitch) {
    const engine::Transform& t = root.transform();
    for (const char* path :
         {"CamRig/CamLookAtTarget", "CamRig/CamPosition", "CamRig/CamSidePosition", "CamRig/CamPositionClose",
          "CamRig/CamPositionWide", "CamRig/CamLookTargetRGear", "CarLookAtObject"})
        EXPECT_NE(t.Find(path), nullptr) << root.name << " lacks " << path;
    engine::Transform* joint = t.Find("CaravanJoint");
    // Fails both ways: a missing joint on a car that tows, and a stray one on a vehicle that does
    // not.
    EXPECT_EQ(joint != nullptr, hitch) << root.name;
    if (joint) {
        EXPECT_NE(joint->gameObject().GetComponent<engine::Rigidbody>(), nullptr);
    }
    for (const char* name : {"sensor1", "sensor2", "sensor3", "sensor4"}) {
        engine::Transform* sensor = t.Find(name);
        ASSERT_NE(sensor, nullptr) << root.name << " lacks " << name;
        auto* box = sensor->gameObject().GetComponent<engine::BoxCollider>();
        ASSERT_NE(box, nullptr);
        EXPECT_TRUE(box->isTrigger);
    }
    // Left is negative x and front is positive z. The diagonal pair, sensor1 and sensor4, pins
    // down how the numbers run round the body.
    const glm::vec3 frontLeft = t.Find("sensor1")->localPosition();
    const glm::vec3 rearRight = t.Find("sensor4")->localPosition();
    EXPECT_TRUE(frontLeft.x < 0.0f && frontLeft.z > 0.0f && rearRight.x > 0.0f && rearRight.z < 0.0f)
        << root.name << ": sensors at the four corners";

    for (const auto& [name, tag] :
         std::vector<std::pair<const char*, const char*>>{{"FrontLeft", "LeftWheel"},
                                                          {"FrontRight", "RightWheel"},
                                                          {"RearLeft", "LeftWheel"},
                                                          {"RearRight", "RightWheel"}}) {
        engine::Transform* wheel = t.Find(name);
        ASSERT_NE(wheel, nullptr) << root.name << " lacks " << name;
        EXPECT_EQ(wheel->gameObject().tag, tag);
        EXPECT_NE(wheel->gameObject().GetComponent<engine::WheelCollider>(), nullptr);
        // The order of a wheel's children is part of the layout: the first holds the rims, the
        // second the calipers, and both are reached by index.
        EXPECT_GE(wheel->GetChild(0)->childCount(), 6u) << "rim variants";
        EXPECT_GE(wheel->GetChild(1)->childCount(), 6u) << "caliper variants";
    }

    engine::Transform* sensors = t.Find("ParkSensor");
    ASSERT_NE(sensors, nullptr);
    ASSERT_EQ(sensors->childCount(), 2u) << "front and rear groups";
    // The tree is side, then position, then zone: 2 × 4 × 4 = 32 trigger boxes, each zone named
    // after its own index.
    for (std::size_t side = 0; side < 2; ++side) {
        const engine::Transform* group = sensors->GetChild(side);
        ASSERT_EQ(group->childCount(), 4u) << "four positions per side";
        for (std::size_t position = 0; position < 4; ++position) {
            const engine::Transform* column = group->GetChild(position);
            ASSERT_EQ(column->childCount(), 4u);
            // Starts again for each column, so the depths are compared only within one position,
            // and zone 0 must itself be deeper than zero.
            float reach = 0.0f;
            for (std::size_t zone = 0; zone < 4; ++zone) {
                const engine::Transform* volume = column->GetChild(zone);
                EXPECT_EQ(volume->gameObject().name, std::to_string(zone));
                auto* box = volume->gameObject().GetComponent<engine::BoxCollider>();
                ASSERT_NE(box, nullptr);
                EXPECT_TRUE(box->isTrigger);
                EXPECT_GT(box->size.z, reach) << "zones grow from the nearest to the farthest";
                reach = box->size.z;
            }
        }
    }

    auto* drive = root.GetComponent<WheelDrive>();
    ASSERT_NE(drive, nullptr);
    EXPECT_TRUE(drive->isMobile) << "in a level the keys press the on-screen controls";
    // Fatal, because the next line reads through this reference.
    ASSERT_TRUE(drive->bodyObject);
    EXPECT_NE(drive->bodyObject->GetComponent<bodyMaterial>(), nullptr);
    for (const engine::Ref<engine::GameObject>* part :
         {&drive->stopLight, &drive->backLight, &drive->frontLight, &drive->frontPlate, &drive->backPlate,
          &drive->leftSideMirror, &drive->rightSideMirror, &drive->rearViewCamera})
        EXPECT_TRUE(*part) << root.name << ": a part field is not wired";
    // Nothing has braked yet, so the light must start switched off.
    EXPECT_FALSE(drive->stopLight->activeSelf());
    EXPECT_FALSE(drive->frontPlate->activeSelf()) << "plates show only when the setting says so";

    const int player = engine::LayerMask::NameToLayer("Player");
    // Each part has a layer of its own, so checking the root alone would miss a child left on
    // another layer.
    root.VisitSubtree(
        [&](engine::GameObject& part) {
            EXPECT_EQ(part.layer, player) << root.name << "/" << part.name << " is off the player's layer";
            return true;
        },
        true);
}

TEST_F(AuthoredVehicles, EveryVehicleHasWhatTheLevelLooksUp) {
    ASSERT_EQ(authored.cars.size(), 12u);
    for (const Car& car : authored.cars) {
        engine::GameObject* root = Build(car);
        ASSERT_NE(root, nullptr) << car.carName;
        // Only ordinary cars tow; trucks and buses are expected to have no joint.
        ExpectLevelStartLayout(*root, car.carType == CarType::Normal);
        engine::Object::Destroy(root);
        // Every vehicle is built at the origin, so a frame passes after the destruction before the
        // next one takes its place.
        Frame();
    }
}

TEST_F(AuthoredVehicles, EveryVehicleStandsOnItsFourWheels) {
    // The level counts crashes, which the last check reads.
    AddLevel();
    for (std::size_t i = 0; i < authored.cars.size(); ++i) {
        // Twelve vehicles stand side by side from x = -90 to x = 86. They face along z, so the 16
        // m step separates their widths, not their lengths.
        const glm::vec3 place(static_cast<float>(i) * 16.0f - 90.0f, 0.0f, 0.0f);
        engine::GameObject* root = engine::Resources::Instantiate("CarPrefabs/" + authored.cars[i].carName,
                                                                  place, glm::quat(1, 0, 0, 0));
        // A kinematic body ignores gravity, so without this nothing would press the wheels onto
        // the ground.
        root->GetComponent<engine::Rigidbody>()->SetKinematic(false);
    }
    Run(3.0f);
    for (WheelDrive* car : engine::Object::FindObjectsOfType<WheelDrive>()) {
        for (engine::WheelCollider* wheel : car->GetComponentsInChildren<engine::WheelCollider>())
            EXPECT_TRUE(wheel->isGrounded()) << car->gameObject().name << "/" << wheel->gameObject().name;
        // Grounded wheels alone could belong to a body still bouncing; nearly no speed after 3 s
        // shows that the springs have settled.
        EXPECT_LT(glm::length(car->GetComponent<engine::Rigidbody>()->velocity()), 0.02f)
            << car->gameObject().name;
        // They were placed at y = 0, so the root must come to rest within a centimetre of where it
        // was put, neither sunk nor lifted.
        EXPECT_NEAR(car->transform().position().y, 0.0f, 0.01f)
            << car->gameObject().name << " rides at its height";
        EXPECT_FALSE(car->isCollided) << car->gameObject().name << " touches the ground with its body";
    }
    EXPECT_EQ(level->crashCount, 0);
}

TEST_F(AuthoredVehicles, SizesAndMassesFollowTheCatalogue) {
    std::set<std::pair<float, float>> seen;
    // Extreme start values, so that the first car of each class replaces them.
    float lightestA = 1e9f, heaviestE = 0.0f;
    for (const Car& car : authored.cars) {
        const VehicleBlueprint b = VehicleBlueprint::ForCar(car);
        // insert reports false for a pair already present. Two vehicles may share a length or a
        // mass, but not both.
        EXPECT_TRUE(seen.insert({b.bodySize.z, b.mass}).second) << car.carName << " copies another vehicle";
        if (car.carType == CarType::Normal && car.carClass == CarClass::A)
            lightestA = std::min(lightestA, b.mass);
        if (car.carType == CarType::Normal && car.carClass == CarClass::E)
            heaviestE = std::max(heaviestE, b.mass);
        if (car.carType == CarType::Bus) {
            EXPECT_NEAR(b.bodySize.z, 12.0f, 0.5f) << "a 12 m bus";
        }
        if (car.carType == CarType::Truck) {
            EXPECT_GT(b.mass, 5000.0f);
        }
    }
    // Comparing the heaviest of one class with the lightest of the other covers every pairing of
    // the two.
    EXPECT_LT(heaviestE, lightestA) << "small hatchbacks weigh less than sports cars";
    EXPECT_NEAR(CaravanTemplate::kDrawbar + CaravanTemplate::kBodyLength, 5.0f, 0.3f) << "a 5 m caravan";
}

TEST_F(AuthoredVehicles, TheFirstCarReachesTenMetresASecondInFourToEightSeconds) {
    engine::GameObject* root = Build(authored.cars.front());
    // Spawn knows only the small catalogue, so this test sets the fields itself, including the
    // `body` that ForwardSpeed reads.
    drive = root->GetComponent<WheelDrive>();
    // Makes the arrow key act on the drive directly instead of through the on-screen controls.
    drive->isMobile = false;
    drive->maxTorque = authored.cars.front().currentEngineTorque;
    body = root->GetComponent<engine::Rigidbody>();
    vehicle = root;
    body->SetKinematic(false);
    // Lets the car settle on its springs, so that the drop is not part of the timed run.
    Run(1.0f);
    keys->KeyDown(engine::KeyCode::UpArrow);
    float seconds = 0.0f;
    // The 15 s cap ends the loop for a car that never gets to 10 m/s; the upper bound below then
    // fails. Time is counted in frames of 0.02 s.
    while (seconds < 15.0f && ForwardSpeed() < 10.0f) {
        Frame();
        seconds += kFrame;
    }
    EXPECT_GE(seconds, 4.0f);
    EXPECT_LE(seconds, 8.0f);
}

TEST_F(AuthoredVehicles, TheCaravanIsBuiltInactiveWithItsDetectorJointAndTwoWheels) {
    engine::GameObject* caravan = engine::Resources::Instantiate(CaravanTemplate::kPath);
    ASSERT_NE(caravan, nullptr);
    EXPECT_FALSE(caravan->activeSelf()) << "the level start activates it on the hitch";
    EXPECT_NE(caravan->GetComponent<CaravanDetector>(), nullptr);
    EXPECT_NE(caravan->GetComponent<engine::BallJoint>(), nullptr);
    // The flag is needed because the caravan is still inactive here.
    EXPECT_EQ(caravan->GetComponentsInChildren<caravanWheel>(true).size(), 2u);
    const int player = engine::LayerMask::NameToLayer("Player");
    caravan->VisitSubtree(
        [&](engine::GameObject& part) {
            EXPECT_EQ(part.layer, player) << part.name;
            return true;
        },
        true);
}

TEST(VehicleTemplateRegistration, AnUnreadableCatalogueRegistersNoCarButTheCaravan) {
    engine::Runtime::Reset();
    engine::Log::SetEcho(false);
    TempDir root;
    std::filesystem::create_directories(root / "DataJsons");
    // Well-formed JSON, but the entry has only a name and a class. Such a catalogue must be turned
    // down as a whole, with a log line naming the file.
    WriteFile(root / "DataJsons/CARDATA.json", R"({"cars":[{"carName":"Ghost","carClass":"A"}]})");
    // Has to come before Register, which reads the catalogue from this root.
    engine::Resources::SetContentRoot(root.path());
    VehicleTemplates::Register();
    EXPECT_TRUE(engine::Log::Contains("DataJsons/CARDATA"));
    EXPECT_FALSE(engine::Resources::HasTemplate("CarPrefabs/Ghost"));
    // The caravan's template does not depend on the catalogue, so it must be there even when
    // loading fails.
    EXPECT_TRUE(engine::Resources::HasTemplate(CaravanTemplate::kPath));
    // With no fixture to tidy up, the test clears the runtime itself, while the temporary folder
    // still exists.
    engine::Runtime::Reset();
}

}  // namespace

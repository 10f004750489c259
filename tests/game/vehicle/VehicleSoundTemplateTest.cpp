/*
 * Builds each catalogue car and checks how its parking sensors, engine sound and suspension creak
 * are wired; no sound has to play for that. SetUp registers the clips by name before a template is
 * built, because the components are expected to hold those clips from then on, and TearDown
 * empties the clip registry again. The sensor test walks from the manager to its sensor object,
 * the eight columns and their four zones, comparing each sensor's numbers with its place in the
 * tree.
 */
#include "VehicleTestContext.h"

#include "game/vehicle/CarSoundManager.h"
#include "game/vehicle/ParkSensor.h"
#include "game/vehicle/ParkSensorManager.h"
#include "game/vehicle/TruckBusSuspensionSound.h"

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioClips.h"
#include "engine/audio/AudioSource.h"

#include <string>
#include <vector>

namespace {

// What the sensor and sound components of an authored template are wired to.
class SoundTemplates : public VehicleTestContext {
protected:
    void SetUp() override {
        VehicleTestContext::SetUp();
        // 441 samples at 44100 Hz are 10 ms of silence: the tests look at a clip's name, not its
        // sound.
        for (const char* name : {"SensorBeep", "EngineSmallCar", "EngineSportsCar", "EngineBus", "EngineTruck",
                                 "SuspensionCreak"})
            engine::AudioClips::Register(std::make_shared<engine::AudioClip>(name, std::vector<float>(441, 0.0f), 44100));
        ASSERT_TRUE(VehicleTemplates::LoadCatalogue(authored));
        VehicleTemplates::Register();
    }
    void TearDown() override {
        // The registry outlives the fixture, so without this the clips would still be there for
        // the next test.
        engine::AudioClips::Clear();
        VehicleTestContext::TearDown();
    }
    engine::GameObject* Build(const Car& car) {
        return engine::Resources::Instantiate("CarPrefabs/" + car.carName, glm::vec3(0.0f), glm::quat(1, 0, 0, 0));
    }
    CarData authored;
};

TEST_F(SoundTemplates, EveryZoneKnowsItsPositionAndManagerAndLiesOnItsSide) {
    // The index is the position number each sensor must carry, so the order matters: 0-1 front
    // left, 2-3 front right, 4-5 rear left, 6-7 rear right.
    const char* names[8] = {"Front/OnSolDis",   "Front/OnSolIc",   "Front/OnSagDis",   "Front/OnSagIc",
                            "Rear/ArkaSolDis", "Rear/ArkaSolIc", "Rear/ArkaSagDis", "Rear/ArkaSagIc"};
    for (const Car& car : authored.cars) {
        engine::GameObject* root = Build(car);
        ASSERT_NE(root, nullptr) << car.carName;
        auto* manager = root->GetComponent<ParkSensorManager>();
        ASSERT_NE(manager, nullptr) << car.carName;
        ASSERT_TRUE(manager->ParkSensorObj);
        EXPECT_EQ(manager->ParkSensorObj->name, "ParkSensor");
        ASSERT_TRUE(manager->audioSource) << car.carName;
        EXPECT_TRUE(manager->audioSource->loop);
        ASSERT_NE(manager->audioSource->clip, nullptr);
        EXPECT_EQ(manager->audioSource->clip->name(), "SensorBeep");
        for (int position = 0; position < 8; ++position) {
            engine::Transform* column = manager->ParkSensorObj->transform().Find(names[position]);
            ASSERT_NE(column, nullptr) << car.carName << " " << names[position];
            // Left (Sol) is the car's -X side, the front group ahead of the root.
            const glm::vec3 at = root->transform().InverseTransformPoint(column->position());
            // Judged in the car's own space. Position 5 gives 5 % 4 = 1, so left (x below 0), and
            // is not under 4, so not ahead of the root.
            EXPECT_EQ(at.x < 0.0f, position % 4 < 2) << car.carName << " " << names[position];
            EXPECT_EQ(at.z > 0.0f, position < 4) << car.carName << " " << names[position];
            ASSERT_EQ(column->childCount(), 4u);
            // The order of the children is the zone number: child 2 must report zone 2.
            for (std::size_t zone = 0; zone < 4; ++zone) {
                auto* sensor = column->GetChild(zone)->gameObject().GetComponent<ParkSensor>();
                ASSERT_NE(sensor, nullptr) << car.carName << " " << names[position] << "/" << zone;
                EXPECT_EQ(static_cast<int>(sensor->sensorKonum), position);
                EXPECT_EQ(sensor->zone(), static_cast<int>(zone));
                EXPECT_TRUE(sensor->sensorManager == manager);
            }
        }
    }
}

TEST_F(SoundTemplates, EngineLoopByKindAndACreakOnlyOnTheBusAndTruck) {
    for (const Car& car : authored.cars) {
        engine::GameObject* root = Build(car);
        ASSERT_NE(root, nullptr);
        auto* engineSound = root->GetComponent<CarSoundManager>();
        ASSERT_NE(engineSound, nullptr) << car.carName;
        EXPECT_FALSE(engineSound->isEnabled()) << car.carName << ": the count-down switches it on";
        ASSERT_NE(engineSound->currentCarAudio, nullptr) << car.carName;
        // Type is asked before class: a bus of class A still expects EngineBus, and class only
        // decides between sports and small car for what is left.
        const std::string expected = car.carType == CarType::Bus     ? "EngineBus"
                                     : car.carType == CarType::Truck ? "EngineTruck"
                                     : car.carClass == CarClass::A || car.carClass == CarClass::B ? "EngineSportsCar"
                                                                                                   : "EngineSmallCar";
        EXPECT_EQ(engineSound->currentCarAudio->name(), expected) << car.carName;
        EXPECT_TRUE(engineSound->audioSource.get() == root->GetComponent<engine::AudioSource>());
        // Stops at band 2 because each step also reads the next entry; entries 0 to 3 must
        // strictly rise.
        for (int band = 0; band < 3; ++band)
            EXPECT_LT(engineSound->gearRatio[band], engineSound->gearRatio[band + 1]) << car.carName << " band " << band;

        auto* creak = root->GetComponentInChildren<TruckBusSuspensionSound>(true);
        const bool large = car.carType == CarType::Bus || car.carType == CarType::Truck;
        // Checks both directions: a missing creak on a bus or truck fails, and so does one on
        // another car. Past this line a null means a car that should have none.
        ASSERT_EQ(creak != nullptr, large) << car.carName;
        if (!creak) continue;
        EXPECT_EQ(creak->carType, car.carType == CarType::Bus ? TruckBusSuspensionSound::CarType::Bus
                                                              : TruckBusSuspensionSound::CarType::Truck);
        ASSERT_TRUE(creak->suspensionSource);
        EXPECT_EQ(creak->suspensionSource->clip->name(), "SuspensionCreak");
        // The creak needs a source of its own, as the root's source belongs to the engine loop.
        EXPECT_FALSE(creak->suspensionSource.get() == root->GetComponent<engine::AudioSource>());
    }
}

}  // namespace

// Cost of one simulated second of the authored vehicles driving on a lot among 50 static boxes:
// the first showroom car, the bus, and the first car towing the caravan. Everything runs through
// the frame loop as a level does (drive model, wheel physics, contacts), one physics step a frame.
// Prints simulated seconds per CPU second for each, and each one's cost against the lone car.

#include <benchmark/benchmark.h>

#include "bench/BenchSupport.h"

#include <cstdio>
#include <map>
#include <memory>
#include <string>

#include "content/vehicles/CaravanTemplate.h"
#include "content/vehicles/DrivingLot.h"
#include "content/vehicles/VehicleTemplates.h"
#include "game/data/CarData.h"
#include "game/vehicle/CaravanDetector.h"
#include "game/vehicle/WheelDrive.h"
#include "game/vehicle/caravanWheel.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneManager.h"
#include "engine/physics/BallJoint.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/WheelCollider.h"
#include "engine/prefs/MemoryPreferenceStore.h"
#include "engine/prefs/PlayerPrefs.h"

namespace {

constexpr float kStep = 0.02f;    // s: one frame is one physics step
constexpr int kStepsPerSecond = 50;

enum class Rig { Car, Bus, CarAndCaravan };

std::map<std::string, double>& Rates() {
    static std::map<std::string, double> rates;
    return rates;
}

// A lot with 50 boxes around the driving line, and the vehicle driving on it with its torque
// held, steering a little so the route stays on the lot.
WheelDrive* BuildLot(Rig rig) {
    engine::Runtime::Reset();
    engine::Log::SetEcho(false);
    engine::PlayerPrefs::Install(std::make_unique<engine::MemoryPreferenceStore>());
    engine::Runtime::EmplaceSystem<engine::PhysicsSystem>();
    CarData catalogue;
    VehicleTemplates::LoadCatalogue(catalogue);
    VehicleTemplates::Register(catalogue);
    engine::Scene& scene = *engine::SceneManager::GetActiveScene();
    DrivingLot::AddGround(scene, glm::vec3(0.0f), glm::vec2(400.0f, 400.0f));
    for (int i = 0; i < 50; ++i) {
        const float side = (i % 2 == 0) ? -9.0f : 9.0f;
        DrivingLot::AddWall(scene, glm::vec3(side, 0.6f, -60.0f + 6.0f * static_cast<float>(i / 2)),
                            glm::vec3(1.2f, 1.2f, 1.2f));
    }
    const Car& car = catalogue.cars.at(rig == Rig::Bus ? 10 : 0);
    engine::GameObject* vehicle = engine::Resources::Instantiate("CarPrefabs/" + car.carName,
                                                                 glm::vec3(0.0f, 0.0f, -80.0f), glm::quat(1, 0, 0, 0));
    auto* drive = vehicle->GetComponent<WheelDrive>();
    drive->maxTorque = car.currentEngineTorque;
    drive->brakeTorque = car.currentBrakePower;
    drive->maxAngle = car.currentSteerAngle;
    drive->isMobile = true;
    vehicle->GetComponent<engine::Rigidbody>()->SetKinematic(false);
    if (rig == Rig::CarAndCaravan) {
        engine::GameObject* caravan = engine::Resources::Instantiate(CaravanTemplate::kPath);
        engine::Transform* hitch = vehicle->transform().Find("CaravanJoint");
        caravan->transform().SetPositionAndRotation(hitch->position(), hitch->rotation());
        caravan->SetActive(true);
        caravan->GetComponent<CaravanDetector>()->wheelDrive = engine::Ref<WheelDrive>(drive);
        caravan->GetComponent<engine::BallJoint>()->connectedBody =
            engine::Ref<engine::Rigidbody>(hitch->gameObject().GetComponent<engine::Rigidbody>());
        engine::Transform* rims = vehicle->GetComponentsInChildren<engine::WheelCollider>().at(3)->transform().GetChild(0);
        for (caravanWheel* wheel : caravan->GetComponentsInChildren<caravanWheel>())
            wheel->carWheel = engine::Ref<engine::Transform>(rims);
    }
    engine::Runtime::RunFrame(kStep);
    drive->vites = 1;
    drive->gas();
    drive->angleinput = 3.0f;
    return drive;
}

void DriveOneSecond(benchmark::State& state, Rig rig) {
    BuildLot(rig);
    // Get the vehicle rolling first: the cost that matters is a second of driving.
    for (int i = 0; i < kStepsPerSecond; ++i) engine::Runtime::RunFrame(kStep);
    long seconds = 0;
    for (auto _ : state) {
        for (int i = 0; i < kStepsPerSecond; ++i) engine::Runtime::RunFrame(kStep);
        ++seconds;
        // A long run drives off the lot; start again from the spawn point.
        if (seconds % 20 == 0) {
            state.PauseTiming();
            BuildLot(rig);
            state.ResumeTiming();
        }
    }
    state.counters["sim_s_per_cpu_s"] =
        benchmark::Counter(static_cast<double>(seconds), benchmark::Counter::kIsRate);
    engine::Runtime::Reset();
    engine::PlayerPrefs::Install(nullptr);
}

void BM_Car(benchmark::State& state) { DriveOneSecond(state, Rig::Car); }
void BM_Bus(benchmark::State& state) { DriveOneSecond(state, Rig::Bus); }
void BM_CarAndCaravan(benchmark::State& state) { DriveOneSecond(state, Rig::CarAndCaravan); }

BENCHMARK(BM_Car)->Unit(benchmark::kMicrosecond)->UseRealTime();
BENCHMARK(BM_Bus)->Unit(benchmark::kMicrosecond)->UseRealTime();
BENCHMARK(BM_CarAndCaravan)->Unit(benchmark::kMicrosecond)->UseRealTime();


}  // namespace

int main(int argc, char** argv) {
    if (!bench::Initialize(argc, argv)) return 2;
    bench::MedianReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    for (const auto& [name, counters] : reporter.counters) Rates()[name] = counters.at("sim_s_per_cpu_s");
    const double car = Rates()["BM_Car"];
    std::printf("\nsimulated seconds per CPU second (median): car %.0f, bus %.0f, car+caravan %.0f\n", car,
                Rates()["BM_Bus"], Rates()["BM_CarAndCaravan"]);
    if (car > 0)
        std::printf("cost against the lone car: bus %.2f, car+caravan %.2f\n", car / Rates()["BM_Bus"],
                    car / Rates()["BM_CarAndCaravan"]);
    return 0;
}

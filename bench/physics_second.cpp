// The cost of one simulated second of a car driving a circle among 50 static boxes, through the
// component layer the game uses (GameObjects, Rigidbody, WheelCollider, PhysicsSystem, frames of
// the runtime), beside the same car on the raw wheel model in a bare Bullet world.
//
//     physics_second [--benchmark_repetitions=N] (default 5; medians are reported)
//
// Prints simulated seconds per CPU second for each and the component layer's cost against the
// raw world. "WithParkSensors" adds what a car with bought parking sensors carries: 32 trigger
// zones and the four corner sensors.
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsSettings.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/VehicleWheels.h"
#include "engine/physics/WheelCollider.h"
#include "engine/physics/WheelModel.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"

#include <benchmark/benchmark.h>

#include "bench/BenchSupport.h"
#include <btBulletDynamicsCommon.h>

#include <unistd.h>

#include <cmath>
#include <cstdio>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace {

// kStep times kStepsPerSecond has to stay 1 s: the rate counters below count each benchmark
// iteration as one simulated second.
constexpr float kStep = 0.02f;       // s
constexpr int kStepsPerSecond = 50;
constexpr int kBoxes = 50;
constexpr float kMass = 1200.0f;     // kg
constexpr float kRideHeight = 0.7f;  // m
constexpr float kWheelRadius = 0.33f;
constexpr float kTorque = 200.0f;    // N·m per rear wheel
// With the axles 2.6 m apart, 2.6 / tan(15°) gives about 9.7 m, the x that BoxCentres uses for the
// circle's centre. Change the steering or the axle positions and the boxes must move too, or the
// car may hit them.
constexpr float kSteer = 15.0f;      // degrees: a circle of about 10 m

// Boxes on two rings either side of the car's circle.
std::vector<glm::vec3> BoxCentres()
{
    std::vector<glm::vec3> centres;
    for (int i = 0; i < kBoxes; ++i) {
        // Even boxes go on the inner ring and odd ones on the outer, 7.2° apart in turn. The car's
        // path at about 9.7 m runs between 5 m and 15 m: box 0 stands at x = 14.7, box 25 at x =
        // -5.3, and the car starts at x = 0.
        const float radius = i % 2 == 0 ? 5.0f : 15.0f;
        const float angle = 2.0f * 3.14159265f * static_cast<float>(i) / kBoxes;
        // The circle's centre is to the car's right, at x = 9.7.
        centres.emplace_back(9.7f + radius * std::cos(angle), 0.5f, radius * std::sin(angle));
    }
    return centres;
}

// Relative to the car body's centre, with +z forward. Index 0 is front left, 1 front right, 2 rear
// left, 3 rear right; both versions rely on this order to steer wheels 0 and 1 and drive 2 and 3.
// The height is 0.33 + 0.15 - 0.7 = -0.22.
glm::vec3 WheelCentre(int i)
{
    const float x = (i % 2 == 0 ? -1.0f : 1.0f) * 0.78f;
    const float z = i < 2 ? 1.3f : -1.3f;
    return {x, kWheelRadius + 0.15f - kRideHeight, z};
}

// ---- the raw wheel model in a bare world -----------------------------------------------------

void RawWorld(benchmark::State& state)
{
    engine::PhysicsWorld world;
    // Bullet bodies keep plain pointers to their shapes, so these vectors own both. Locals are
    // destroyed in reverse order, so the bodies go before the shapes and the world goes last.
    std::vector<std::unique_ptr<btCollisionShape>> shapes;
    std::vector<std::unique_ptr<btRigidBody>> bodies;
    auto add = [&](const glm::vec3& half, const glm::vec3& centre, float mass) {
        shapes.push_back(std::make_unique<btBoxShape>(btVector3(half.x, half.y, half.z)));
        btVector3 inertia(0, 0, 0);
        // Mass 0 makes a static body in Bullet, which needs no inertia; only the car gets past
        // this test.
        if (mass > 0.0f)
            shapes.back()->calculateLocalInertia(mass, inertia);
        btRigidBody::btRigidBodyConstructionInfo info(mass, nullptr, shapes.back().get(), inertia);
        info.m_startWorldTransform.setOrigin(btVector3(centre.x, centre.y, centre.z));
        bodies.push_back(std::make_unique<btRigidBody>(info));
        world.addBody(*bodies.back());
        return bodies.back().get();
    };
    // btBoxShape takes half extents, so this is a 400 × 1 × 400 slab whose top is at y = 0. The
    // component version gives the same slab as full sizes.
    add({200, 0.5f, 200}, {0, -0.5f, 0}, 0.0f);
    for (const glm::vec3& c : BoxCentres())
        add({0.5f, 0.5f, 0.5f}, c, 0.0f);
    btRigidBody* car = add({0.9f, 0.5f, 2.1f}, {0, kRideHeight + 0.02f, 0}, kMass);
    auto wheels = std::make_unique<engine::VehicleWheels>(world, *car);
    for (int i = 0; i < 4; ++i) {
        engine::WheelModel& w = wheels->addWheel();
        w.center = WheelCentre(i);
        w.radius = kWheelRadius;
        w.motorTorque = i >= 2 ? kTorque : 0.0f;
        w.steerAngle = i < 2 ? kSteer : 0.0f;
    }
    // The world is not reset between iterations, so the car keeps driving and the speed reported
    // below is the one at the end of the last simulated second.
    for (auto _ : state)
        for (int i = 0; i < kStepsPerSecond; ++i)
            world.step(kStep);
    // Iterations equal simulated seconds, and kIsRate divides them by the measured CPU time.
    state.counters["sim_s_per_cpu_s"] = benchmark::Counter(static_cast<double>(state.iterations()),
                                                           benchmark::Counter::kIsRate);
    state.counters["speed_m_s"] = car->getLinearVelocity().length();
    // The wheels were built on both the world and the car, so they go first, then the bodies leave
    // the world while it and they still exist.
    wheels.reset();
    for (auto& b : bodies)
        world.remove(*b);
}

// ---- the same through the components ------------------------------------------------------------

engine::BoxCollider* Trigger(engine::GameObject& parent, const std::string& name, const glm::vec3& at,
                             const glm::vec3& size)
{
    engine::GameObject* zone = parent.AddChild(name);
    zone->transform().SetLocalPosition(at);
    auto* box = zone->AddComponent<engine::BoxCollider>();
    box->size = size;
    box->isTrigger = true;
    return box;
}

void Components(benchmark::State& state, bool parkSensors)
{
    using namespace engine;
    // The runtime is shared by the whole process, so each run starts from an empty one and empties
    // it again at the end.
    Runtime::Reset();
    Log::SetEcho(false);
    PhysicsSettings::RestoreDefaults();
    PhysicsSystem& physics = Runtime::EmplaceSystem<PhysicsSystem>();

    GameObject* ground = GameObject::Create("Ground");
    ground->transform().SetPosition(glm::vec3(0, -0.5f, 0));
    ground->AddComponent<BoxCollider>()->size = glm::vec3(400, 1, 400);
    for (const glm::vec3& c : BoxCentres()) {
        GameObject* box = GameObject::Create("Obstacle");
        box->layer = 9;
        box->transform().SetPosition(c);
        // The size is left at the collider's default, which has to match the raw world's 1 m cubes
        // for the two to be comparable.
        box->AddComponent<BoxCollider>();
    }
    GameObject* car = GameObject::Create("Car");
    car->layer = 8;
    car->transform().SetPosition(glm::vec3(0, kRideHeight + 0.02f, 0));
    auto* body = car->AddComponent<Rigidbody>();
    body->mass = kMass;
    car->AddComponent<BoxCollider>()->size = glm::vec3(1.8f, 1.0f, 4.2f);
    const char* names[4] = {"FrontLeft", "FrontRight", "RearLeft", "RearRight"};
    for (int i = 0; i < 4; ++i) {
        GameObject* w = car->AddChild(names[i]);
        w->transform().SetLocalPosition(WheelCentre(i));
        auto* wheel = w->AddComponent<WheelCollider>();
        wheel->radius = kWheelRadius;
        wheel->motorTorque = i >= 2 ? kTorque : 0.0f;
        wheel->steerAngle = i < 2 ? kSteer : 0.0f;
    }
    if (parkSensors) {
        for (int i = 0; i < 4; ++i)
            Trigger(*car, "sensor" + std::to_string(i + 1),
                    glm::vec3(i % 2 == 0 ? -0.8f : 0.8f, -0.4f, i < 2 ? 2.0f : -2.0f), glm::vec3(0.1f));
        GameObject* root = car->AddChild("ParkSensor");
        for (int end = 0; end < 2; ++end)
            for (int column = 0; column < 4; ++column)
                for (int zone = 0; zone < 4; ++zone) {
                    // Zone centres lie 2.3, 2.6, 2.9 and 3.2 m from the car's middle, each 0.3 m
                    // deep, so they cover 2.15 to 3.35 m without a gap, just beyond the body's end
                    // at 2.1 m. The four 0.45 m columns span its 1.8 m width.
                    const float z = (end == 0 ? 1.0f : -1.0f) * (2.3f + 0.3f * zone);
                    Trigger(*root, std::to_string(zone), glm::vec3(-0.675f + 0.45f * column, 0.0f, z),
                            glm::vec3(0.45f, 0.6f, 0.3f));
                }
    }
    // Done before the timed loop, so that the first simulated second does not pay for the setup.
    Runtime::RunFrame(kStep);   // builds the world

    for (auto _ : state)
        for (int i = 0; i < kStepsPerSecond; ++i)
            Runtime::RunFrame(kStep);
    state.counters["sim_s_per_cpu_s"] = benchmark::Counter(static_cast<double>(state.iterations()),
                                                           benchmark::Counter::kIsRate);
    // The body and the physics system belong to the runtime, so they are read before the reset.
    state.counters["speed_m_s"] = glm::length(body->velocity());
    state.counters["touching_pairs"] = static_cast<double>(physics.touchingPairs());
    Runtime::Reset();
}

void ComponentCar(benchmark::State& state) { Components(state, false); }
void ComponentCarWithParkSensors(benchmark::State& state) { Components(state, true); }

// The function names are the keys main looks up, and its 1e6 / time needs microseconds: 500 us per
// simulated second is 2000 simulated seconds per CPU second.
BENCHMARK(RawWorld)->Unit(benchmark::kMicrosecond);
BENCHMARK(ComponentCar)->Unit(benchmark::kMicrosecond);
BENCHMARK(ComponentCarWithParkSensors)->Unit(benchmark::kMicrosecond);


} // namespace

int main(int argc, char** argv)
{
    if (!bench::Initialize(argc, argv))
        return 2;
    bench::MedianReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();

    auto& m = reporter.cpuTime;
    // count comes first because m[name] would insert a zero for a benchmark that did not run, for
    // example one filtered out; the test for > 0 keeps the divisions below valid.
    const auto has = [&](const char* name) { return m.count(name) && m[name] > 0.0; };
    if (has("RawWorld") && has("ComponentCar") && has("ComponentCarWithParkSensors")) {
        std::printf("\nsimulated seconds per CPU second (median): raw %.0f, components %.0f, "
                    "with park sensors %.0f\n",
                    1e6 / m["RawWorld"], 1e6 / m["ComponentCar"], 1e6 / m["ComponentCarWithParkSensors"]);
        // Times are compared here, so above 1 means slower than raw: 600 us against 400 us prints
        // 1.50.
        std::printf("ratio components / raw: %.2f; with park sensors / raw: %.2f\n",
                    m["ComponentCar"] / m["RawWorld"], m["ComponentCarWithParkSensors"] / m["RawWorld"]);
    }
    return 0;
}

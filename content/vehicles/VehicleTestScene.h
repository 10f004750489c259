#pragma once

namespace engine {
class Scene;
}

// "VehicleTest": a flat lot to try a car by keyboard — Up/Down the "Vertical" axis, Left/Right the
// "Horizontal" axis, Space brakes. The first car of the catalogue stands at "SpawnPoint" facing
// +Z; to its right a 10% slope climbs to a terrace, to its left a ramp (tagged "Ramp") rises 1 m
// onto a deck and comes down again. There is no level controller, so nothing counts as a crash.
// The scene needs the physics and input systems of the application.
class VehicleTestScene {
public:
    static constexpr const char* kName = "VehicleTest";

    static void Build(engine::Scene& scene);
};

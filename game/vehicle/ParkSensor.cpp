#include "game/vehicle/ParkSensor.h"

#include "game/level/GameManagement.h"
#include "game/vehicle/ParkSensorManager.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/physics/Collider.h"
#include "engine/physics/LayerMask.h"

#include <charconv>

namespace {

bool Has(const std::string& name, std::string_view word) { return name.find(word) != std::string::npos; }

bool IsLevelObstacle(const engine::GameObject& other) {
    const int level = engine::LayerMask::NameToLayer("Level");
    return level >= 0 && other.layer == level && !Has(other.name, "RoadBump");
}

bool IsFenceOrKerb(const engine::GameObject& other) {
    return (other.layer == 0 && Has(other.name, "Cit_Collider")) || Has(other.name, "Fence");
}

}  // namespace

void ParkSensor::Start() {
    gameManagement = GameManagement::instance;
    if (zone() < 0)
        engine::Log::Error("ParkSensor: the zone object \"" + gameObject().name +
                           "\" is not named 0 … 3; it senses nothing");
}

int ParkSensor::zone() const {
    const std::string& name = gameObject().name;
    int value = -1;
    const auto [end, error] = std::from_chars(name.data(), name.data() + name.size(), value);
    if (error != std::errc() || end != name.data() + name.size() || value < 0 || value >= kZoneCount) return -1;
    return value;
}

bool ParkSensor::Counts(const engine::GameObject& other, bool vehicleLow) {
    if (IsFenceOrKerb(other)) return true;
    if (!IsLevelObstacle(other)) return false;
    const std::string& name = other.name;
    // "ContainerBlue " and "ContainerRed " contain "Container" too; the list is kept as the level
    // authors know it.
    const bool special = Has(name, "ContainerBlue ") || Has(name, "ContainerRed ") || Has(name, "Container") ||
                         Has(name, "Plank");
    if (!special) return true;
    // A plank lies flat on the lot and is driven over; a container is only in the way of a car on
    // the ground, not of one on a raised deck beside it.
    return Has(name, "Container") && vehicleLow;
}

bool ParkSensor::ClearsOnExit(const engine::GameObject& other) { return IsFenceOrKerb(other) || IsLevelObstacle(other); }

bool ParkSensor::VehicleLow() const {
    const GameManagement* level = gameManagement.get();
    const engine::GameObject* vehicle = level && level->carObjectP ? level->carObjectP.get()
                                        : sensorManager                ? &sensorManager->gameObject()
                                                                       : nullptr;
    return vehicle && vehicle->transform().position().y < kLowVehicleHeight;
}

void ParkSensor::OnTriggerStay(engine::Collider& other) {
    // A vehicle placed this frame meets its surroundings before its manager has looked for the
    // panel; the first step after the manager's start senses them.
    if (!sensorManager || !sensorManager->hasStarted() || zone() < 0) return;
    if (!Counts(other.gameObject(), VehicleLow())) return;
    if (!sensorManager->sensorUi) {
        // Once per zone: the step repeats every 0.02 s and the log would say nothing new.
        if (!reportedNoPanel_) engine::Log::Error("sensorManager.sensorUi variable is empty!");
        reportedNoPanel_ = true;
        return;
    }
    Mark(true);
}

void ParkSensor::OnTriggerExit(engine::Collider& other) {
    if (!sensorManager || zone() < 0) return;
    if (ClearsOnExit(other.gameObject())) Mark(false);
}

void ParkSensor::Mark(bool occupied) {
    const int position = static_cast<int>(sensorKonum);
    sensorManager->SetZone(position, zone(), occupied);
    if (engine::GameObject* segment = sensorManager->Segment(position, zone())) segment->SetActive(occupied);
}

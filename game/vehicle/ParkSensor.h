#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

#include <string_view>

namespace engine {
class GameObject;
}

class GameManagement;
class ParkSensorManager;

// One distance zone of one corner position: raises its occupancy flag on the vehicle's
// ParkSensorManager while an obstacle is inside the zone volume, lights the matching segment of the
// sensor panel, and clears both when the obstacle leaves. The zone number is the object's name
// ("0" nearest … "3" farthest).
class ParkSensor : public engine::Behaviour {
public:
    /// Corner positions (On front, Arka rear, Sol left, Sag right, Dis outer, Ic inner). The
    /// value is also the panel's group (value / 4) and column (value % 4).
    enum class SensorKonum {
        OnSolDis = 0,
        OnSolIc = 1,
        OnSagDis = 2,
        OnSagIc = 3,
        ArkaSolDis = 4,
        ArkaSolIc = 5,
        ArkaSagDis = 6,
        ArkaSagIc = 7,
    };
    static constexpr int kZoneCount = 4;
    /// m; a vehicle whose root stands this high or higher drives over containers (a raised deck).
    static constexpr float kLowVehicleHeight = 0.8f;

    engine::Ref<ParkSensorManager> sensorManager;  ///< template
    engine::Ref<GameManagement> gameManagement;    ///< taken at scene start
    SensorKonum sensorKonum = SensorKonum::OnSolDis;  ///< template

    void Start() override;
    void OnTriggerStay(engine::Collider& other) override;
    void OnTriggerExit(engine::Collider& other) override;

    /// 0 … 3 from the object's name; -1 when the name is not a zone number.
    int zone() const;

    /// Whether `other` is an obstacle the zone reports while it is inside. `vehicleLow`: the
    /// player's vehicle stands below kLowVehicleHeight.
    static bool Counts(const engine::GameObject& other, bool vehicleLow);
    /// Whether `other` leaving the zone clears it (the container height rule is not asked).
    static bool ClearsOnExit(const engine::GameObject& other);

private:
    bool VehicleLow() const;
    void Mark(bool occupied);

    bool reportedNoPanel_ = false;
};

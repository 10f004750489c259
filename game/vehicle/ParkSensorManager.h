#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

#include <array>

namespace engine {
class AudioSource;
}

class GameManagement;
class WheelDrive;

// On the root of a vehicle with parking sensors: owns the occupancy flags the zones raise, turns
// the nearest occupied zone into the beep (faster the nearer, a steady tone in the nearest zone),
// and shows the sensor panel and the zone volumes while the lever is in D or R.
//
// The level start writes isFrontPurchased / isRearPurchased before this starts. Without a bought
// side the manager removes the vehicle's "ParkSensor" child and switches itself off for good.
class ParkSensorManager : public engine::Behaviour {
public:
    using Zones = std::array<bool, 4>;  ///< occupancy of zones 0 (nearest) … 3

    Zones OnSolDis{}, OnSolIc{}, OnSagDis{}, OnSagIc{};
    Zones ArkaSolDis{}, ArkaSolIc{}, ArkaSagDis{}, ArkaSagIc{};
    /// The level interface's "SensorPanel": child 0 front, child 1 rear; four columns each, in the
    /// order of the positions; four segments per column, segment 3 for the nearest zone.
    engine::Ref<engine::GameObject> sensorUi;
    bool isFrontPurchased = false;
    bool isRearPurchased = false;
    engine::Ref<engine::GameObject> frontSensor, rearSensor;                  ///< panel groups
    engine::Ref<engine::GameObject> frontSensorCollider, rearSensorCollider;  ///< zone volume groups
    engine::Ref<engine::AudioSource> audioSource;  ///< the looping beep (template)
    engine::Ref<GameManagement> gameManagement;
    engine::Ref<engine::GameObject> ParkSensorObj;  ///< the vehicle's "ParkSensor" child (template)
    float Vol = 0.0f;   ///< beep volume applied at the start of the next frame: 0 or kBeepVolume
    float time = 0.0f;  ///< s, the beep clock

    static constexpr float kBeepVolume = 0.2f;
    static constexpr float kPanelHideSpeed = 3.0f;  ///< m/s; outside D and R the panel hides above it
    /// s into a cycle when the tone starts / when it stops and the cycle begins again, for the
    /// nearest occupied zone 1, 2 and 3 (zone 0 is a steady tone).
    static constexpr std::array<float, 3> kToneOn{0.1f, 0.4f, 0.7f};
    static constexpr std::array<float, 3> kToneOff{0.17f, 0.47f, 0.77f};

    void Start() override;
    void Update() override;

    /// The flags of corner position `position` (a ParkSensor::SensorKonum value 0 … 7).
    Zones& zones(int position);
    void SetZone(int position, int zone, bool occupied);
    /// The nearest occupied zone over all positions, or -1.
    int NearestZone() const;
    /// Start has run: the panel and the zone groups are known. Zones report nothing before.
    bool hasStarted() const { return started_; }
    /// The panel segment lit for `zone` of `position`; null without a panel or with a panel that
    /// lacks it.
    engine::GameObject* Segment(int position, int zone) const;

private:
    void Beep(float dt);
    void ShowPanel();
    bool EffectsOn() const;
    bool InDriveOrReverse() const;
    static engine::GameObject* ChildOf(const engine::Ref<engine::GameObject>& parent, std::size_t index);
    static void Show(const engine::Ref<engine::GameObject>& object, bool visible);

    float appliedVolume_ = 0.0f;
    bool started_ = false;
};

#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace engine {
class AudioSource;
}

class GameManagement;
class WheelDrive;

// The creak of a bus's or a truck's suspension: a looping sound whose volume follows how far the
// body leans while the vehicle moves slowly (at speed the engine covers it). It starts listening
// two seconds after the scene starts, once the body has settled on its springs.
class TruckBusSuspensionSound : public engine::Behaviour {
public:
    enum class CarType { Bus = 0, Truck = 1 };

    float speed = 5.0f;  ///< 1/s, the volume's easing rate
    engine::Ref<engine::AudioSource> suspensionSource;  ///< the looping creak (template)
    float value = 0.0f;  ///< the last lean measure (bus: degrees, truck: sine of half the angle)
    float speedThreshold = 2.0f;  ///< m/s; the creak sounds only below it
    /// Bus: degrees of lean per unit of volume. Truck: volume per unit of the lean measure.
    float valueMultiplier = 360.0f;
    float rotMultiplier = 0.0f;  ///< truck: lean measure at or below which it is silent (template)
    CarType carType = CarType::Bus;  ///< template
    engine::Ref<WheelDrive> wheelDrive;
    bool isStart = false;  ///< set kStartDelay s after scene start
    engine::Ref<GameManagement> gameManagement;

    static constexpr float kStartDelay = 2.0f;          ///< s
    static constexpr float kReverseGasThreshold = 2.0f;   ///< m/s, bus in R with the gas held
    static constexpr float kReverseCoastThreshold = 0.2f; ///< m/s, bus in R without gas

    void Start() override;
    void Update() override;

    void StartSound() { isStart = true; }
    static bool isEffectsOpen();
    /// Degrees the body leans sideways, -180 … 180, 0 upright.
    float RollDegrees() const;

private:
    float TargetVolume();
};

#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

#include <array>
#include <memory>

namespace engine {
class AudioClip;
class AudioSource;
}  // namespace engine

class WheelDrive;

// The engine sound of a vehicle: its loop plays with a pitch that rises with speed inside three
// speed bands (a gear change drops it back) and jumps up while the throttle is applied; in touch
// mode the volume also swells while the gas pedal is held. Silent with the "Effects" switch off.
//
// The template leaves it disabled: the level's count-down enables it after the ignition clip, and
// the menu's showroom cars never sound.
class CarSoundManager : public engine::Behaviour {
public:
    engine::Ref<engine::AudioSource> audioSource;  ///< the vehicle's own source; taken at start
    engine::Ref<WheelDrive> wheelDrive;            ///< taken at start
    std::shared_ptr<engine::AudioClip> currentCarAudio;  ///< the engine loop (template)
    /// m/s, the breakpoints of the pitch bands; band g (1 … 3) spans entries g-1 and g, which must
    /// rise strictly (the pitch divides by the band's width). Entry 4 is unused.
    std::array<float, 5> gearRatio{0.0f, 3.0f, 7.0f, 14.0f, 20.0f};
    int gear = 1;          ///< current band, 1 … 3
    bool isMenu = false;   ///< the active scene's name contains "MainMenu"
    float gearMinValue = 0.0f;
    float gearMaxValue = 3.0f;
    float gasinp = 0.0f;   ///< current throttle pitch offset
    float gasinpB = 0.0f;  ///< its target

    static constexpr float kSecondBandSpeed = 3.0f;  ///< m/s above which band 2 applies
    static constexpr float kThirdBandSpeed = 6.0f;   ///< m/s above which band 3 applies
    static constexpr float kGasPitch = 0.3f;         ///< pitch offset with the pedal held
    static constexpr float kPitchEase = 5.0f;        ///< 1/s, the offset's easing rate
    static constexpr float kGasVolume = 0.46f;
    static constexpr float kGasVolumeEase = 2.0f;    ///< 1/s
    static constexpr float kIdleVolume = 0.2f;
    static constexpr float kIdleVolumeEase = 6.0f;   ///< 1/s

    void Start() override;
    void Update() override;

    /// After a refill or a continue: the loop plays again with effects on, else stays muted.
    void SetSoundAfterGasolineFix();
    static bool isEffectsOpen();
    /// The pitch the loop has at `speed` (m/s) with the offset as it is now.
    float PitchAt(float speed) const;

private:
    void SelectBand(float speed);
};

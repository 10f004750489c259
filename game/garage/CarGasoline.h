#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

#include <functional>

namespace engine {
class Slider;
class Text;
}
class DataManager;
class WheelDrive;

// The fuel tank of the player's car in a level, added by the level controller when it places the
// car. Burns fuel while the gas pedal is held, in proportion to the car's speed; an empty tank
// stops the car and tells the level (which halts its clock and offers a refill). The working value
// reaches the store ("CurrentGasoline" + car index) only through SaveCurrentGasoline and
// RefillGasoline, so a retried level starts with the fuel it started with before.
//
// The level sits above the garage in the link graph: it plugs in how to read its gas pedal and what
// to do on an empty tank.
class CarGasoline : public engine::Behaviour {
public:
    static engine::Ref<CarGasoline> instance;
    /// The burn is tuned per frame at this rate; other frame rates scale to the same litres a second.
    static constexpr float kTunedFrameRate = 60.0f;  ///< frames per second

    engine::Ref<engine::Slider> gasolineSlider;             ///< tag "GasolineSlider"
    engine::Ref<engine::Text> selectedCarGasolineTextMenu;  ///< tag "GasolineText"
    float currentGasoline = 0.0f;       ///< litres
    float currentGasTankSize = 40.0f;   ///< litres
    float gasolineReduceValue = 0.02f;  ///< litres per (m/s) per frame at kTunedFrameRate; catalogue value at start
    engine::Ref<WheelDrive> wheelDrive;
    engine::Ref<DataManager> dataManager;
    int selectedCarIndex = 0;             ///< the level's car, catalogue index
    std::function<bool()> gasPedalHeld;   ///< the level's gas pedal
    std::function<void()> tankEmpty;      ///< the level's fuel-empty panel and halted clock
    bool refillKey = false;               ///< key F refills (developer runs)

    /// A second tank in one level destroys its own car object.
    void Awake() override;
    /// Reads tank, fuel and consumption of the level's car; buses and trucks start full.
    void Start() override;
    /// Burn while the gas is held, then the empty check.
    void Update() override;
    void OnDestroy() override;

    void SaveCurrentGasoline();
    /// A full tank, stored; the car may drive again.
    void RefillGasoline();
    void RefreshSlider();
    /// One frame's burn at `speed` m/s over `frameSeconds`.
    float Burn(float speed, float frameSeconds) const;

private:
    bool registered_ = false;
    bool loaded_ = false;  // the stored fuel has been read (Start); nothing to save before that
};

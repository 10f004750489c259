#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

// The level controller, reduced to the state the vehicle reads and the calls it makes. Its
// behaviour — level start, lever and pedals, clock, finish, continue — arrives with the level
// work, which replaces the stand-ins marked below and keeps these names.
class GameManagement : public engine::Behaviour {
public:
    // The camera director; for now it only keeps the re-centring switch the drive model flips.
    class CameraManager {
    public:
        void DisableReCentering() { reCentering = false; }
        void EnableReCentering() { reCentering = true; }
        bool isReCenteringEnabled() const { return reCentering; }

    private:
        bool reCentering = true;
    };

    static engine::Ref<GameManagement> instance;
    /// Season=0, HellSeason=1, Rush=2; survives scene loads.
    static inline int currentGameMode = 0;

    // Stand-in for the lever bar `gearSlider`: its whole value, D=0, N=1, R=2, P=3.
    int gearValue = 0;
    bool gearBrake = false;   ///< D, R or P was chosen; read and cleared by the drive model
    bool isFirstGas = false;  ///< the gas pedal has been pressed in this run
    bool isGasPedalPushing = false;
    bool isBrakePedalPushing = false;
    bool isTimerStarted = false;
    bool isFinished = false;                         ///< the level has ended
    int crashCount = 0;                              ///< hits in this level run
    engine::Ref<engine::GameObject> carArrowObject;  ///< the vehicle's on-screen direction arrow
    CameraManager cameraManager;

    bool isGearD() const { return gearValue == 0; }
    bool isGearN() const { return gearValue == 1; }
    bool isGearR() const { return gearValue == 2; }
    bool isGearP() const { return gearValue == 3; }

    /// Crash entry point of the vehicle and the trailer. For now it only counts the hit; the
    /// continue panel and the fail screen come with the level work.
    void OpenRetryPanel() { ++crashCount; }

    /// Registers unless a live controller is already registered.
    void Awake() override;
};

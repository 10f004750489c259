#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

// The lessons a level can carry: on the first level a new player drives, an instruction panel, a
// tutorial lever and a parked panel, ending in the car licence when that lever reaches P; on the
// first hell level after the hell campaign opened, one panel about it. This component decides at
// scene start which lesson runs; the spots and the gear code read its class-wide flags.
//
// Its own object is the lessons' overlay: hidden when the first lesson ends, destroyed at start
// when no lesson is due.
class InGameTutorial : public engine::Behaviour {
public:
    static engine::Ref<InGameTutorial> instance;
    static inline bool isInGameTutorial = false;  ///< the first-level lesson is running
    static inline bool isInHellTutorial = false;  ///< the hell lesson is pending

    engine::Ref<engine::GameObject> firstPanel;
    engine::Ref<engine::GameObject> parkedPanel;  ///< shown by the spot while the car stands in it
    engine::Ref<engine::GameObject> hellTutorialPanel;
    // The tutorial lever's object: shown only while the first lesson runs, so a pending hell
    // lesson never leaves a lever that does nothing on screen.
    engine::Ref<engine::GameObject> tutorialLever;

    static constexpr float kLicenseDelay = 1.0f;  ///< s from the lesson's end to the licence

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    void InitializeTutorial();
    void InitializeHellTutorial();
    void FinishTutorial();
    void OpenCarLicense();
    void FinishHellModeTutorial();

    // The parked panel is on screen (the back key waits while it is).
    bool IsParkedPanelShown() const;

private:
    bool registered_ = false;
};

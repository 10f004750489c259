/*
 * Start turns two saved preferences into the class-wide flags and picks the lesson from them; the
 * first-level one takes precedence, and its panel opens only when the hell lesson is not due too.
 * The two finish methods write the preferences back, so the next Start finds that lesson done.
 * FinishTutorial also schedules the licence, which is opened through the registered level
 * controller.
 */
#include "game/level/InGameTutorial.h"

#include "game/data/Keys.h"
#include "game/data/Prefs.h"
#include "game/level/GameManagement.h"

#include "engine/core/Log.h"

engine::Ref<InGameTutorial> InGameTutorial::instance;

namespace {

void Show(const engine::Ref<engine::GameObject>& object, bool active) {
    if (object) object->SetActive(active);
}

}  // namespace

void InGameTutorial::Awake() {
    if (instance) return;
    instance = engine::Ref<InGameTutorial>(this);
    registered_ = true;
}

void InGameTutorial::OnDestroy() {
    // A duplicate never registered itself, so destroying it leaves the live instance in place.
    if (registered_ && instance.get() == this) instance = {};
}

void InGameTutorial::Start() {
    isInHellTutorial = Prefs::Get(Keys::IsHellTut) == 1;
    // The two preferences have opposite senses: this lesson is due at 0, the hell one at 1.
    isInGameTutorial = Prefs::Get(Keys::IsInGameTutorial) == 0;
    Show(tutorialLever, isInGameTutorial);
    if (isInGameTutorial) {
        // Both lessons due: neither panel, but the spot's parked panel and the lever still work.
        if (isInHellTutorial) return;
        gameObject().SetActive(true);
        InitializeTutorial();
        return;
    }
    if (!isInHellTutorial) {
        engine::Object::Destroy(&gameObject());
        return;
    }
    // In other modes the object stays alive with no panel opened, and the hell preference remains
    // set for a later level.
    if (GameManagement::currentGameMode == 1) InitializeHellTutorial();
}

void InGameTutorial::InitializeTutorial() {
    Show(firstPanel, true);
}

void InGameTutorial::InitializeHellTutorial() {
    Show(hellTutorialPanel, true);
}

void InGameTutorial::FinishTutorial() {
    isInGameTutorial = false;
    // Delayed calls outlive the object's hiding just below.
    Invoke([this] { OpenCarLicense(); }, kLicenseDelay);
    gameObject().SetActive(false);
    Prefs::Set(Keys::IsInGameTutorial, 1);
}

void InGameTutorial::OpenCarLicense() {
    if (!GameManagement::instance) {
        engine::Log::Error("In-level tutorial: no level controller to award the car licence.");
        return;
    }
    GameManagement::instance->OpenCarLicense();
}

void InGameTutorial::FinishHellModeTutorial() {
    Show(hellTutorialPanel, false);
    Prefs::Set(Keys::IsHellTut, 0);
    Prefs::Set(Keys::isCompleteHell, 1);
}

bool InGameTutorial::IsParkedPanelShown() const {
    return parkedPanel && parkedPanel->activeInHierarchy();
}

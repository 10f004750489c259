/*
 * Turns trigger contacts with the spot into a finished park. The trigger callbacks only record
 * state: an entry raises isStart, while stay and exit keep one flag per corner sensor. FixedUpdate
 * reads that state and, while isStart is up, lets Check run the hold: the countdown in `sure`
 * falls only with all four flags set and the lever in P, and goes back to the full second
 * otherwise. Once it drops below zero the spot passes itself to the level's FinishGame; a rush run
 * then resets the spot for reuse, other modes destroy it.
 */
#include "game/level/ParkOnay.h"

#include "game/level/GameManagement.h"
#include "game/level/InGameTutorial.h"
#include "game/vehicle/WheelDrive.h"

#include "engine/core/Time.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Material.h"
#include "engine/render/Renderer.h"
#include "engine/ui/Image.h"

#include <algorithm>
#include <string>

namespace {
const glm::vec4 kInsideColor{0.1f, 0.85f, 0.2f, 1.0f};
constexpr int kRushMode = 2;  // GameManagement::currentGameMode of a rush run
}

void ParkOnay::Start() {
    gameManagement = GameManagement::instance;
    if (!sensorGeriSayim) sensorGeriSayim = engine::Ref<engine::GameObject>(engine::GameObject::Find("sensorOnay"));
    if (!tutorialParkedPanel && InGameTutorial::instance) tutorialParkedPanel = InGameTutorial::instance->parkedPanel;
    ShowHold(false);
    // The colour found here is what Check paints back when the car is not fully inside, so it has
    // to be read before the first SetMarkerColor.
    if (transform().childCount() > 0)
        if (auto* marker = transform().GetChild(0)->gameObject().GetComponent<engine::Renderer>())
            ilkColor = marker->material()->GetColor(engine::Material::kColor);
}

// The arrow follows the spot's active state, so closing one rush spot and opening another with
// SetActive swaps their arrows too.
void ParkOnay::OnEnable() {
    if (arrow) arrow->SetActive(true);
}

void ParkOnay::OnDisable() {
    if (arrow) arrow->SetActive(false);
}

int ParkOnay::SensorIndex(const engine::Collider& other) {
    const std::string& name = other.gameObject().name;
    if (name.size() != 7 || name.compare(0, 6, "sensor") != 0) return -1;
    // "sensor3" gives 2; "sensor0" and "sensor5" give -1 and 4, which the range test turns into
    // -1.
    const int k = name[6] - '1';
    return k >= 0 && k < 4 ? k : -1;
}

void ParkOnay::OnTriggerEnter(engine::Collider&) { isStart = true; }

void ParkOnay::OnTriggerStay(engine::Collider& other) {
    if (int k = SensorIndex(other); k >= 0) sensorOnay[static_cast<std::size_t>(k)] = true;
}

void ParkOnay::OnTriggerExit(engine::Collider& other) {
    if (int k = SensorIndex(other); k >= 0) sensorOnay[static_cast<std::size_t>(k)] = false;
}

bool ParkOnay::AllSensorsInside() const {
    return std::all_of(sensorOnay.begin(), sensorOnay.end(), [](bool inside) { return inside; });
}

void ParkOnay::FixedUpdate() {
    if (!gameManagement) gameManagement = GameManagement::instance;
    GameManagement* level = gameManagement.get();
    if (!level || !isStart) return;
    Check(*level, engine::Time::fixedDeltaTime);
}

void ParkOnay::Check(GameManagement& level, float dt) {
    if (!AllSensorsInside()) {
        // One missing sensor undoes the whole hold, and with isStart down no further check runs
        // until OnTriggerEnter raises it again.
        isStart = false;
        sure = kHoldSeconds;
        ShowHold(false);
        SetMarkerColor(ilkColor);
        level.OpenParkGearHelp(false);
        level.isParkSpotClipPlayed = false;
        TutorialParked(level, false);
        return;
    }
    if (level.isGearP()) {
        // At a step of 0.02 s the hold takes about 50 steps; after 0.25 s in P, `sure` is 0.75 and
        // the image is filled to 0.25.
        sure -= dt;
        level.isTimerStarted = false;
        if (sensorGeriSayim && sensorGeriSayim->transform().childCount() > 0)
            if (auto* fill = sensorGeriSayim->transform().GetChild(0)->gameObject().GetComponent<engine::Image>())
                fill->fillAmount = 1.0f - sure;
        if (sure > 0.0f) {
            ShowHold(true);
        } else if (sure < -1.0f) {
            ShowHold(false);
        } else if (sure < 0.0f) {
            if (GameManagement::currentGameMode == kRushMode) {
                // Returns at once so that the marker, clip and lesson calls at the end do not run
                // on a spot that was just reset.
                FinishRushPark(level);
                return;
            }
            // Destroy only marks; the spot is gone at the end of the frame, so the finish runs once.
            level.FinishGame(*this);
            if (arrow) engine::Object::Destroy(arrow.get());
            engine::Object::Destroy(&gameObject());
            level.OpenParkGearHelp(false);
            ShowHold(false);
            isStart = false;
            return;
        }
    } else {
        level.isTimerStarted = true;
        level.OpenParkGearHelp(true);
        // Leaving P gives the full second back, so several short holds never add up to one park.
        sure = kHoldSeconds;
        ShowHold(false);
    }
    SetMarkerColor(kInsideColor);
    level.PlayParkSpotClip();
    TutorialParked(level, true);
}

void ParkOnay::TutorialParked(GameManagement& level, bool inside) {
    if (!InGameTutorial::isInGameTutorial) return;
    // Set before the early return, so that leaving the spot also hides the panel.
    if (tutorialParkedPanel) tutorialParkedPanel->SetActive(inside);
    if (!inside || !level.wheelDrive) return;
    // Every step, so neither the gas nor a slope moves the car while the lesson asks for P.
    if (auto* body = level.wheelDrive->GetComponent<engine::Rigidbody>()) {
        body->SetVelocity(glm::vec3(0.0f));
        body->SetAngularVelocity(glm::vec3(0.0f));
    }
}

void ParkOnay::SetMarkerColor(const glm::vec4& color) {
    if (transform().childCount() == 0) return;
    if (auto* marker = transform().GetChild(0)->gameObject().GetComponent<engine::Renderer>())
        marker->material()->SetColor(engine::Material::kColor, color);
}

void ParkOnay::ShowHold(bool visible) {
    if (sensorGeriSayim) sensorGeriSayim->SetActive(visible);
}

void ParkOnay::FinishRushPark(GameManagement& level) {
    if (level.isFinished) {
        // The run ended while the car was held here; the spot has nothing left to open.
        engine::Object::Destroy(&gameObject());
        return;
    }
    // Has to come before the comparison below, which needs level.randomNext to hold the new draw
    // already.
    level.FinishGame(*this);
    // Rush spots stay for later draws. The one drawn next may be this spot (a map with a single
    // drawable spot): it then stays open and is parked again once the car has left and come back.
    const auto& spots = level.parkSpots;
    const bool drawnAgain = level.randomNext >= 0 && static_cast<std::size_t>(level.randomNext) < spots.size() &&
                            spots[static_cast<std::size_t>(level.randomNext)].get() == this;
    if (!drawnAgain) gameObject().SetActive(false);
    level.OpenParkGearHelp(false);
    ShowHold(false);
    // If the spot stays open, stay callbacks can raise these flags again under the standing car;
    // isStart is what holds the checks back until a new entry.
    sensorOnay.fill(false);
    isStart = false;
    sure = kHoldSeconds;
}

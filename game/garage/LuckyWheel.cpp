/*
 * Runs the wheel as a small state machine driven by three flags and a stored spin count.
 * SpinButton draws the segment and sets isStart; Update then slows the wheel's controller until
 * StopAtRest counts the spin and decides what comes next. After the second spin
 * isTimerStartForNextSpin makes Update show the countdown, and EndCycle returns to the free spin
 * when it runs out. The pointer's detector reads isStart and isButtonPressed and writes lerpValue,
 * which Update turns into the pointer's angle. SpinStop clears up once the prize has been dealt
 * with.
 */
#include "game/garage/LuckyWheel.h"

#include "game/data/Keys.h"
#include "game/data/Prefs.h"
#include "game/garage/LuckyWheelAnimation.h"
#include "game/garage/TimeManager.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics2d/Collider2D.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

engine::Ref<LuckyWheel> LuckyWheel::instance;

namespace {

// Signed, in (−180, 180]: a pointer turned back past zero reads −10, not 350.
float Signed(float degrees) {
    // fmod keeps the sign of its input, so both ends need folding: 190 becomes −170, −350 becomes
    // 10, and −180 becomes 180.
    float d = std::fmod(degrees, 360.0f);
    if (d > 180.0f) d -= 360.0f;
    if (d <= -180.0f) d += 360.0f;
    return d;
}

}  // namespace

// The first wheel to wake keeps the instance; a later one stays unregistered, and its destruction
// leaves the instance alone.
void LuckyWheel::Awake() {
    if (instance) return;
    instance = engine::Ref<LuckyWheel>(this);
    registered_ = true;
}

void LuckyWheel::OnDestroy() {
    if (registered_ && instance.get() == this) instance.reset();
}

void LuckyWheel::Start() {
    if (wheel_Animator) wheel_Animator->speed = kStartSpeed;
    if (imlec_Animator) imlec_Animator->speed = kStartSpeed;
    // The stored count resumes the cycle after a restart. A count of 0 matches neither branch and
    // keeps the defaults, with the free spin ready.
    spinCount = Prefs::Get(Keys::SpinCount);
    if (spinCount == 1) {
        Show(videoIcon, true);
        Show(freeIcon, false);
        Show(notIcon, false);
        isCanSpin = false;
        isTimerStartForNextSpin = false;
    } else if (spinCount == 2) {
        isTimerStartForNextSpin = true;
        isCanSpin = false;
    }
    timeManager = TimeManager::instance;
}

int LuckyWheel::DrawSegment() {
    // Segment 2 carries the car: rarer than the others by design of the draw.
    if (engine::Random::Range(0, 71) < 5) return 2;
    // Starting at 2 makes the loop run at least once. Redrawing every 2 keeps that segment at its
    // 5 in 71 and shares the other 66 in 71 equally among seven segments.
    int a = 2;
    while (a == 2) a = engine::Random::Range(1, kSegments + 1);
    return a;
}

void LuckyWheel::SpinButton() {
    if (!isCanSpin) {
        if (isTimerStartForNextSpin) {
            if (openTimerFailPopup) openTimerFailPopup();
            else engine::Log::Info("Lucky wheel: the timer-fail popup is not built yet; the wait goes on.");
        } else if (requestChanceVideo) {
            requestChanceVideo();
        } else {
            engine::Log::Info("Lucky wheel: rewarded videos are not built yet; no spin for a video.");
        }
    } else if (!isTimerStartForNextSpin) {
        isStart = true;
        isButtonPressed = true;
        drawnSegment_ = DrawSegment();
        // Segment 3, for example, turns the picture to 3 × 45 + 23.5 = 158.5 degrees.
        if (wheelImage) wheelImage->SetLocalEulerAngles({0.0f, 0.0f, SegmentAngle(drawnSegment_)});
        Show(spinButtonLarge, false);
        Interactable(spinButtonRightCorner, false);
        for (const auto& collider : rewardColliders)
            if (collider) collider->gameObject().SetActive(true);
        // The right to spin is spent at the press, not when the wheel stops.
        isCanSpin = false;
    }
    Show(coinWinAnim, false);
}

void LuckyWheel::Update() {
    if (isStart) {
        Interactable(backButton, false);
        Interactable(leftCurrencyButton, false);
        if (wheel_Animator) {
            wheel_Animator->SetEnabled(true);
            wheel_Animator->speed -= engine::Time::deltaTime / kSlowDownSeconds;
        }
        // Without a wheel controller the spin has nothing to show: it ends at once.
        if (!wheel_Animator || wheel_Animator->speed <= 0.0f) StopAtRest();
    }
    if (isTimerStartForNextSpin) ShowCountdown();

    // The flick dies away with time since start: a kick of 80° eases back to zero.
    if (imlec_Animator) {
        engine::Transform& pointer = imlec_Animator->transform();
        const float from = Signed(pointer.localEulerAngles().z);
        // The step covers 40 × deltaTime of the remaining gap: about two thirds at 60 frames a
        // second, and all of it once a frame lasts 25 ms or more.
        const float t = std::clamp(engine::Time::deltaTime * 40.0f, 0.0f, 1.0f);
        pointer.SetEulerAngles({0.0f, 0.0f, from + (lerpValue - from) * t});
    }
    // The share of the flick lost per frame grows with running time: a tenth at 10 s, half at 50
    // s, everything from 100 s on. Fading after the pointer has moved lets a fresh kick act for
    // one frame even then.
    const float fade = std::clamp(engine::Time::realtimeSinceStartup / 100.0f, 0.0f, 1.0f);
    lerpValue += (0.0f - lerpValue) * fade;
}

void LuckyWheel::RestAnimators() {
    for (LuckyWheelAnimation* animator : {wheel_Animator.get(), imlec_Animator.get()}) {
        if (!animator) continue;
        animator->SetEnabled(false);
        // The slowdown has used up the wheel's rate, so it is refilled for the next spin.
        animator->speed = kStartSpeed;
        Restart(animator->gameObject());
    }
}

void LuckyWheel::StopAtRest() {
    Interactable(backButton, true);
    Interactable(leftCurrencyButton, true);
    // Off and on again: the prize colliders come back at rest, and the one under the pointer
    // enters its trigger afresh.
    RestAnimators();
    if (imlec_Animator) imlec_Animator->transform().SetLocalEulerAngles({0.0f, 0.0f, 0.0f});
    Show(spinButtonLarge, true);
    if (spinAgainText) spinAgainText->gameObject().SetActive(false);
    Show(videoIcon, true);
    Show(freeIcon, false);
    Show(notIcon, false);
    // The count goes from 0 to 1 after the free spin, which leaves the video icon up, and from 1
    // to 2 after the second, which starts the wait. Update checks the wait after this call, so the
    // countdown replaces the icon in the same frame.
    IncreaseSpinCount();
    if (spinCount == 2) {
        isTimerStartForNextSpin = true;
        if (timeManager) timeManager->InitLuckyWheelTimer(maxTimer, true);
        isCanSpin = false;
    } else if (spinCount == 1) {
        isCanSpin = false;
    }
    // The detector ignores prize colliders while this is set, so it must be cleared before the
    // prize can be read.
    isStart = false;
}

void LuckyWheel::ShowCountdown() {
    // Without a time manager the wait counts as over, and the cycle ends on this call.
    const float t = timeManager ? timeManager->luckyWheelTimer : 0.0f;
    format = FormatCountdown(t);
    if (spinAgainText) {
        spinAgainText->text = format;
        spinAgainText->resizeTextForBestFit = true;
        spinAgainText->gameObject().SetActive(true);
    }
    Show(videoIcon, false);
    Show(freeIcon, false);
    Show(notIcon, false);
    if (t <= 0.0f) EndCycle();
}

void LuckyWheel::EndCycle() {
    Prefs::Delete(Keys::ExpectedResult);
    Prefs::Delete(Keys::SpinCount);
    spinCount = 0;
    Prefs::Set(Keys::SpinTimer, maxTimer);
    // Stops Update from calling ShowCountdown, so the reset runs once per wait.
    isTimerStartForNextSpin = false;
    isCanSpin = true;
    if (spinAgainText) spinAgainText->gameObject().SetActive(false);
    Show(videoIcon, false);
    Show(freeIcon, true);
    Show(notIcon, true);
    if (timeManager) {
        timeManager->spinCount = 0;
        timeManager->InitLuckyWheelTimer(maxTimer, false);
    }
}

void LuckyWheel::SpinStop() {
    isStart = false;
    RestAnimators();
    Show(spinButtonLarge, true);
    Interactable(spinButtonRightCorner, true);
    // The prize colliders stay off until SpinButton switches them on for the next spin.
    for (const auto& collider : rewardColliders)
        if (collider) collider->gameObject().SetActive(false);
    Show(coinWinAnim, false);
    if (spinCount == 1 && timeManager) timeManager->luckyWheelTimer = maxTimer;
}

void LuckyWheel::IncreaseSpinCount() {
    ++spinCount;
    // Stored at once, so closing the game between spins does not give the free spin back.
    Prefs::Set(Keys::SpinCount, spinCount);
}

// The first record wins if a name occurs twice. The pointer refers into rewards and is invalid
// once that vector is changed.
const LuckyWheel::Rewards* LuckyWheel::UserEarnedReward(const std::string& rewardName) const {
    for (const Rewards& r : rewards)
        if (r.rewardName == rewardName) return &r;
    return nullptr;
}

std::string LuckyWheel::FormatCountdown(float seconds) {
    // Each part is cut down, not rounded: 3600 s gives "1:00:00", and a full day of 86400 s wraps
    // to "0:00:00".
    const int hours = static_cast<int>(seconds / 3600.0f) % 24;
    const int minutes = static_cast<int>(seconds / 60.0f) % 60;
    const int secs = static_cast<int>(std::fmod(seconds, 60.0f));
    char text[32];
    std::snprintf(text, sizeof text, "%d:%02d:%02d", hours, minutes, secs);
    return text;
}

void LuckyWheel::Restart(engine::GameObject& object) {
    object.SetActive(false);
    object.SetActive(true);
}

void LuckyWheel::Show(const engine::Ref<engine::GameObject>& object, bool shown) {
    if (object) object->SetActive(shown);
}

void LuckyWheel::Interactable(const engine::Ref<engine::Button>& button, bool interactable) {
    if (button) button->interactable = interactable;
}

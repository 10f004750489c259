/*
 * Turns swipes into yaw of a camera pivot. CamRot stores the finger's horizontal movement in `y`;
 * FixedUpdate decays it, eases the rotation rate toward it and rotates the pivot. OnCamRotEnd sets
 * isStop, which lets `sure` count down to the recentring. With the rim panel open, LateUpdate
 * steers the pivot instead.
 */
#include "game/cameras/CameraRotate.h"

#include "game/cameras/DriftCamera.h"
#include "game/level/GameManagement.h"
#include "game/vehicle/WheelDrive.h"

#include "engine/core/Time.h"
#include "engine/input/Input.h"

#include <algorithm>

namespace {

float Clamp01(float t) { return std::clamp(t, 0.0f, 1.0f); }
// Clamping `t` makes a long step land on `b` instead of overshooting it.
float Lerp(float a, float b, float t) { return a + (b - a) * Clamp01(t); }

}  // namespace

void CameraRotate::Start() {
    if (!driftCamera) driftCamera = engine::Ref<DriftCamera>(GetComponent<DriftCamera>());
}

engine::Transform* CameraRotate::Pivot() {
    if (!_CamObjectTransform && cameraObject) _CamObjectTransform = engine::Ref<engine::Transform>(&cameraObject->transform());
    return _CamObjectTransform.get();
}

bool CameraRotate::LevelFinished() const { return gameManagement && gameManagement->isFinished; }

void CameraRotate::SetYaw(engine::Transform& pivot, float yaw) {
    glm::vec3 e = pivot.localEulerAngles();
    e.y = yaw;
    pivot.SetLocalEulerAngles(e);
}

void CameraRotate::CamRot() {
    StopInvoke();
    speed = kSwipeSpeed;
    if (!LevelFinished()) y = engine::Input::touchCount() > 0 ? engine::Input::GetTouch(0).deltaPosition.x : 0.0f;
    sure = kSureAfterSwipe;
    isStop = false;
}

void CameraRotate::OnCamRotEnd() {
    y = 0.0f;
    isStop = true;
    if (driftCamera) {
        StopInvoke();
        Invoke([this] { SetTwo(); }, kSetTwoDelay, "SetTwo");
    }
}

void CameraRotate::SetTwo() {
    if (driftCamera) driftCamera->smoothing = kRaisedSmoothing;
}

void CameraRotate::FixedUpdate() {
    const float dt = engine::Time::deltaTime;
    if (!gameManagement) {
        // The factor is the share kept: at a 0.02 s step 5 × 0.02 leaves a tenth of `y`.
        y *= Clamp01(kGarageDecay * dt);
    } else if (!gameManagement->isFinished) {
        y *= Clamp01(kLevelDecay * dt);
    }
    // Repeating this each step keeps isStop false, so no recentring starts; CamRot leaves `y`
    // alone once finished, so an orbit rate set from outside persists.
    if (LevelFinished()) CamRot();
    if (isRimMenuOpened) return;
    engine::Transform* pivot = Pivot();
    if (!pivot) return;

    if (isStop) {
        if (otoDuzeltme) sure -= dt;
        if (sure < 0.0f) {
            const float yaw = pivot->localEulerAngles().y;
            // 360 and 0 are the same heading; easing toward the nearer one never swings the long way.
            const float home = yaw > 180.0f ? 360.0f : 0.0f;
            if (WheelDrive* drive = wheelDrive.get()) {
                if (drive->torque >= drive->maxTorque) SetYaw(*pivot, Lerp(yaw, home, dt * speed));
            } else if (!gameManagement) {
                SetYaw(*pivot, Lerp(yaw, home, dt * speed / kGarageRecentreDivisor));
            }
            // Past the countdown the swipe rate is not applied, even while torque below the
            // maximum holds back the recentring.
            return;
        }
    }
    // The two minus signs cancel: `y` 0.2 at speed 45 eases the rate toward −9, which turns the
    // pivot by +9 × dt.
    rotateValue.y = Lerp(rotateValue.y, -(y * speed), kRateEase * dt);
    pivot->Rotate(glm::vec3(0.0f, 1.0f, 0.0f), -rotateValue.y * dt);
}

void CameraRotate::LateUpdate() {
    if (!isRimMenuOpened) return;
    if (engine::Transform* pivot = Pivot())
        SetYaw(*pivot, Lerp(pivot->localEulerAngles().y, rimAngle, engine::Time::deltaTime * speed / kGarageRecentreDivisor));
}

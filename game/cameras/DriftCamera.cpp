/*
 * Moves a chase camera between anchors on the player's vehicle and keeps the lens, headlights,
 * mirrors and look-at point in step with the chosen view. SetVehicle supplies the anchors and the
 * rest point, Start picks the first view, and ChangeCam and ChangeCameraForFinish switch it
 * through ApplyView. UpdateCamera then works from cameraIndex on whichever engine steps the
 * options enable, while ShowTarget closes each LateUpdate with the countdown and the easing. An
 * index outside 0 to 3 leaves the pose, mirrors and rig parameters as they are.
 */
#include "game/cameras/DriftCamera.h"

#include "game/data/Keys.h"
#include "game/data/LevelCarType.h"
#include "game/data/Prefs.h"
#include "game/level/GameManagement.h"
#include "game/vehicle/WheelDrive.h"

#include "engine/anim/Animator.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/rig/CameraBrain.h"

#include <glm/glm.hpp>

#include <algorithm>
#include <string>

namespace {

float Clamp01(float t) { return std::clamp(t, 0.0f, 1.0f); }
// The weight is clamped, so a long frame lands on b instead of passing it: a rate of 12 with a
// step of 0.1 s gives 1.2, which counts as 1.
float Lerp(float a, float b, float t) { return a + (b - a) * Clamp01(t); }
glm::vec3 Lerp(const glm::vec3& a, const glm::vec3& b, float t) { return a + (b - a) * Clamp01(t); }

// Compares first, so callers can ask for the same state on every step without switching the object
// again; an empty reference is skipped.
void Show(const engine::Ref<engine::GameObject>& object, bool visible) {
    if (object && object->activeSelf() != visible) object->SetActive(visible);
}

bool IsView(int index) { return index >= 0 && index <= DriftCamera::kInteriorView; }

}  // namespace

// ---- lifecycle -----------------------------------------------------------------------------------

void DriftCamera::Start() {
    _camera = engine::Ref<engine::Camera>(GetComponent<engine::Camera>());
    if (GameManagement::instance) gameManagement = GameManagement::instance;
    camLookBack = CamLookAtTargetStartPos - glm::vec3(0.0f, 0.0f, kLookBackDistance);
    cameraIndex = Prefs::Get(Keys::CameraIndex);
    Show(backMirror, false);
    if (IsBusLevel()) {
        // A bus is framed from the free-look rig whatever the player last chose; the stored
        // choice stays for the next car level.
        cameraIndex = 1;
        // The back mirror is already hidden, so these three calls amount to ApplyView(1).
        SetViewParameters(1);
        Show(rearViewCamera, false);
        NotInteriorCam.Raise(*this);
    } else {
        ApplyView(cameraIndex);
    }
}

void DriftCamera::FixedUpdate() {
    if (advancedOptions.updateCameraInFixedUpdate) UpdateCamera();
}

void DriftCamera::Update() {
    if (advancedOptions.updateCameraInUpdate) UpdateCamera();
}

void DriftCamera::LateUpdate() {
    if (advancedOptions.updateCameraInLateUpdate) UpdateCamera();
    ShowTarget();
}

// ---- views -----------------------------------------------------------------------------------------

void DriftCamera::ChangeCam() {
    // The cycle is 0, 1, 2; a stored interior view (3) leaves it for 0, and the button never
    // comes back to 3.
    cameraIndex = cameraIndex < 2 ? cameraIndex + 1 : 0;
    Prefs::Set(Keys::CameraIndex, cameraIndex);
    ApplyView(cameraIndex);
}

// Unlike ChangeCam, this does not store the index, so the player's own choice outlives the finish
// view.
void DriftCamera::ChangeCameraForFinish() {
    cameraIndex = kFinishView;
    ApplyView(cameraIndex);
}

// Callers set cameraIndex themselves. The event goes out last, so listeners find the rig
// parameters and mirrors already switched.
void DriftCamera::ApplyView(int index) {
    if (!IsView(index)) return;
    SetViewParameters(index);
    const bool interior = index == kInteriorView;
    ShowMirrors(interior);
    (interior ? InteriorCam : NotInteriorCam).Raise(*this);
}

// Writes every flag, so the pass that sets the new view also clears the previous one.
void DriftCamera::SetViewParameters(int index) {
    if (!cameraAnimator) return;
    for (int i = 0; i < static_cast<int>(kViewParameters.size()); ++i)
        cameraAnimator->SetBool(std::string(kViewParameters[static_cast<std::size_t>(i)]), i == index);
}

void DriftCamera::ShowMirrors(bool visible) {
    Show(backMirror, visible);
    Show(rearViewCamera, visible);
}

void DriftCamera::SetHeadlights(bool on) {
    if (wheelDrive) Show(wheelDrive->frontLight, on);
}

engine::Transform* DriftCamera::AnchorOf(int index) const {
    switch (index) {
    case 0: return sideView.get();
    case 1: return positionTarget.get();
    case 2: return closerPositionTarget.get();
    case 3: return widePositionTarget.get();
    default: return nullptr;
    }
}

bool DriftCamera::IsBusLevel() const {
    return gameManagement && gameManagement->levelCarType == static_cast<int>(LevelCarType::Bus);
}

// ---- vehicle -----------------------------------------------------------------------------------------

bool DriftCamera::SetVehicle(WheelDrive& drive) {
    const engine::Transform& root = drive.transform();
    engine::Transform* look = root.Find("CamRig/CamLookAtTarget");
    engine::Transform* position = root.Find("CamRig/CamPosition");
    engine::Transform* side = root.Find("CamRig/CamSidePosition");
    engine::Transform* close = root.Find("CamRig/CamPositionClose");
    engine::Transform* wide = root.Find("CamRig/CamPositionWide");
    // All five anchors are checked before any member changes, so a refused vehicle cannot leave a
    // mix of old and new anchors.
    if (!look || !position || !side || !close || !wide) {
        engine::Log::Error("DriftCamera: " + drive.gameObject().name +
                           " has no complete \"CamRig\" (CamLookAtTarget, CamPosition, CamSidePosition, "
                           "CamPositionClose, CamPositionWide); the camera keeps its old target");
        return false;
    }
    lookAtTarget = engine::Ref<engine::Transform>(look);
    positionTarget = engine::Ref<engine::Transform>(position);
    sideView = engine::Ref<engine::Transform>(side);
    closerPositionTarget = engine::Ref<engine::Transform>(close);
    widePositionTarget = engine::Ref<engine::Transform>(wide);
    rearViewCamera = drive.rearViewCamera;
    wheelDrive = engine::Ref<WheelDrive>(&drive);
    // Each vehicle authors its own rest point (a bus looks at a higher point than a car), so the
    // rest and the reversing point are the vehicle's, not one scene-wide value.
    CamLookAtTargetStartPos = look->localPosition();
    // Only z changes: a rest of (0, 1, 1) gives a reversing point of (0, 1, -1).
    camLookBack = CamLookAtTargetStartPos - glm::vec3(0.0f, 0.0f, kLookBackDistance);
    return true;
}

// Looked up on each call, so enabling or disabling the brain takes effect at the next step.
bool DriftCamera::RigDrivesPose() const {
    const auto* brain = GetComponent<engine::CameraBrain>();
    return brain && brain->isActiveAndEnabled();
}

void DriftCamera::SnapToView() {
    if (auto* brain = GetComponent<engine::CameraBrain>(); brain && brain->isActiveAndEnabled()) {
        brain->Cut();
        return;
    }
    engine::Transform* anchor = AnchorOf(cameraIndex);
    if (!anchor) return;
    // The side view takes its rotation from the anchor; the other views take only a position and
    // aim at the look-at point.
    if (cameraIndex == 0) {
        transform().SetPositionAndRotation(anchor->position(), anchor->rotation());
        return;
    }
    transform().SetPosition(anchor->position());
    if (lookAtTarget) transform().LookAt(lookAtTarget->position());
}

// ---- follow step ----------------------------------------------------------------------------------

void DriftCamera::UpdateCamera() {
    const float dt = engine::Time::deltaTime;
    if (cameraIndex == 0) {
        SetHeadlights(true);
        // Written on each step, so view 0 returns to 60 degrees even after ShowTarget has eased
        // the lens toward 50; the follow views leave the lens alone here.
        if (_camera) _camera->fieldOfView = kSideFieldOfView;
        // The orbit goes home before the pose is copied: the side anchor hangs under the orbit
        // pivot, and copying first would show one step of the old orbit.
        if (lookAtTarget && lookAtTarget->parent()) {
            engine::Transform& pivot = *lookAtTarget->parent();
            glm::vec3 e = pivot.localEulerAngles();
            e.y = 0.0f;
            pivot.SetLocalEulerAngles(e);
        }
        if (sideView && !RigDrivesPose()) transform().SetPositionAndRotation(sideView->position(), sideView->rotation());
        ShowMirrors(false);
        return;
    }
    if (!IsView(cameraIndex)) return;
    const bool interior = cameraIndex == kInteriorView;
    SetHeadlights(!interior);
    if (engine::Transform* anchor = AnchorOf(cameraIndex); anchor && !RigDrivesPose()) FollowStep(*anchor, dt);
    // At low speed, or with no positive torque, the orbit stays where it was left. This runs with
    // a live brain too, because it turns the look-at point's parent and not this camera.
    if (wheelDrive && wheelDrive->speed > kRecentreSpeed && wheelDrive->torque > 0.0f) RecentreOrbit(dt);
    ShowMirrors(interior);
}

void DriftCamera::FollowStep(const engine::Transform& anchor, float dt) {
    const glm::vec3 from = transform().position();
    // Covers a fraction of the remaining gap: 12 percent with smoothing 6 and a step of 0.02 s.
    // The move comes before LookAt so that the aim is taken from the new position.
    transform().SetPosition(Lerp(from, anchor.position(), dt * smoothing));
    if (lookAtTarget) transform().LookAt(lookAtTarget->position());
}

void DriftCamera::RecentreOrbit(float dt) {
    if (!lookAtTarget || !lookAtTarget->parent()) return;
    engine::Transform& pivot = *lookAtTarget->parent();
    glm::vec3 e = pivot.localEulerAngles();  // each in [0, 360)
    // Home is 0 or 360, whichever is nearer, as the touch orbit's own recentring chooses: easing
    // a yaw of 350 toward 0 would swing the view almost all the way round the car.
    const float home = e.y > 180.0f ? 360.0f : 0.0f;
    // The bare dt makes this a slow ease: from 350 degrees, a step of 0.02 s adds only 0.2.
    e.y = Lerp(e.y, home, dt);
    pivot.SetLocalEulerAngles(e);
}

// ---- look-at and zoom --------------------------------------------------------------------------------

void DriftCamera::ShowTarget() {
    const float dt = engine::Time::deltaTime;
    if (isCountDown) {
        // UpdateCamera shows the mirrors in the interior view, so they are hidden again on each
        // late step until the countdown ends. The end test follows in the same step, so the last
        // hide is undone at once where the view needs mirrors.
        if (timer > 0.0f) {
            ShowMirrors(false);
            timer -= dt;
        }
        if (timer <= 0.0f) {
            // Outside a bus level the stored choice is read again, so a view set during the
            // countdown without being stored is dropped. A bus level keeps its current view.
            if (!IsBusLevel()) cameraIndex = Prefs::Get(Keys::CameraIndex);
            if (cameraAnimator) cameraAnimator->SetBool(std::string(kLookAtParameter), false);
            if (IsView(cameraIndex)) {
                SetViewParameters(cameraIndex);
                ShowMirrors(cameraIndex == kInteriorView);
            }
            // Raising isCountDown again without setting the timer therefore runs for 3 s, not the
            // initial 2.
            timer = kCountdownAfter;
            isCountDown = false;
        }
    }

    if (!lookAtTarget) return;
    engine::Transform& look = *lookAtTarget;
    const auto ease = [this](float rate) {
        if (_camera) _camera->fieldOfView = Lerp(_camera->fieldOfView, kZoomFieldOfView, rate);
    };
    // The end of the level outranks reverse gear: the look-at point goes to rest even if R is
    // still engaged, at rate 2 instead of 12.
    if (gameManagement && gameManagement->isFinished) {
        look.SetLocalPosition(Lerp(look.localPosition(), CamLookAtTargetStartPos, kFinishLookAtRate * dt));
        ease(dt);
        return;
    }
    const float smoothDt = engine::Time::smoothDeltaTime;
    if (gameManagement && gameManagement->isGearR()) {
        look.SetLocalPosition(Lerp(look.localPosition(), camLookBack, smoothDt * kLookAtRate));
        ease(smoothDt);
        // Arms the return ease below, which runs once the car leaves reverse.
        isLerpComplete = false;
    } else if (!isLerpComplete) {
        const glm::vec3 p = Lerp(look.localPosition(), CamLookAtTargetStartPos, smoothDt * kLookAtRate);
        look.SetLocalPosition(p);
        ease(smoothDt);
        // Each step covers only part of the gap, so a distance ends the ease, not equality. From 2
        // m away at 60 steps per second, a fifth of the gap goes each time and the 17th step gets
        // under 0.05 m.
        if (glm::distance(p, CamLookAtTargetStartPos) < kLookAtRestDistance) isLerpComplete = true;
    }
}

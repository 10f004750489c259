#include "content/levels/LevelCameraMount.h"

#include "game/cameras/DriftCamera.h"
#include "game/level/GameManagement.h"
#include "game/vehicle/WheelDrive.h"

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"

void LevelCameraMount::Awake() {
    if (!drift) AddChaseCamera();
    if (level) {
        level->driftCamera = drift;
        level->cameraAnimator = drift->cameraAnimator;
    }
}

void LevelCameraMount::AddChaseCamera() {
    engine::GameObject& object = gameObject();
    auto* camera = object.GetComponent<engine::Camera>();
    if (!camera) camera = object.AddComponent<engine::Camera>();
    // The chase camera eases toward this in R and at the finish; starting there keeps the framing
    // the same before and after the first reverse.
    camera->fieldOfView = kFieldOfView;
    auto* rig = object.GetComponent<engine::Animator>();
    if (!rig) rig = object.AddComponent<engine::Animator>();
    auto* chase = object.AddComponent<DriftCamera>();
    chase->cameraAnimator = engine::Ref<engine::Animator>(rig);
    drift = engine::Ref<DriftCamera>(chase);
}

void LevelCameraMount::Bind() {
    if (!drift || !level) return;
    // Asked every step, not once: a restart or a car change spawns a new car, and the old one's
    // handle then reads empty.
    WheelDrive* drive = level->wheelDrive.get();
    if (!drive || tried_.get() == drive) return;
    tried_ = engine::Ref<WheelDrive>(drive);
    if (drift->SetVehicle(*drive)) drift->SnapToView();
}

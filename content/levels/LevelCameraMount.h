#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

class DriftCamera;
class GameManagement;
class WheelDrive;

// Puts a level scene's view behind the chase camera and keeps that camera on the player's car:
// the level controller places the car in its own start, and places a new one on a restart or a
// car change, so the mount compares the controller's drive model with the camera's on every
// physics step and late frame step and rebinds (and snaps the camera to its view) when they
// differ. Until a car exists the camera keeps the pose the scene gave it (behind the spawn point).
//
// Without a wired `drift` the mount adds a chase camera, with its rig parameters, to its own
// object; either way it hands both to the level controller (the finish and fail views use them).
class LevelCameraMount : public engine::Behaviour {
public:
    engine::Ref<GameManagement> level;
    engine::Ref<DriftCamera> drift;

    static constexpr float kFieldOfView = 50.0f;  ///< degrees, the level view before any zoom

    void Awake() override;
    void Start() override { Bind(); }
    void FixedUpdate() override { Bind(); }
    void LateUpdate() override { Bind(); }

private:
    void AddChaseCamera();
    void Bind();

    engine::Ref<WheelDrive> tried_;  // the last car offered, so a car without anchors is reported once
};

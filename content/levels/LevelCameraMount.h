#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

#include <memory>

namespace engine {
class CameraBrain;
class RenderTexture;
}  // namespace engine

class CameraRotate;
class DriftCamera;
class GameManagement;
class LookAtTarget;
class SideMirrors;
class WheelDrive;

// Puts a level scene's view behind the chase camera and keeps that camera on the player's car:
// the level controller places the car in its own start, and places a new one on a restart or a
// car change, so the mount compares the controller's drive model with the camera's on every
// physics step and late frame step and rebinds (and snaps the camera to its view) when they
// differ. Until a car exists the camera keeps the pose the scene gave it (behind the spawn point).
//
// Without a wired `drift` the mount adds a chase camera, with its rig parameters, to its own
// object; either way it hands both to the level controller (the finish and fail views use them).
// It also authors the level's camera rigs (the director's five, a state-driven camera reading
// the chase camera's parameters, a brain on this camera), the swipe orbit, the arrow aiming,
// and the mirror cameras with their frames and buttons where the interface has none.
class LevelCameraMount : public engine::Behaviour {
public:
    engine::Ref<GameManagement> level;
    engine::Ref<DriftCamera> drift;

    static constexpr float kFieldOfView = 50.0f;        ///< degrees, the level view before any zoom
    static constexpr float kMirrorFieldOfView = 45.0f;  ///< degrees, side mirrors and rear view
    static constexpr int kMirrorWidth = 384;            ///< px of a mirror picture
    static constexpr int kMirrorHeight = 216;
    static constexpr int kRearViewWidth = 480;
    static constexpr int kRearViewHeight = 160;

    void Awake() override;
    void Start() override;
    void FixedUpdate() override { Bind(); }
    void LateUpdate() override { Bind(); }

private:
    void AddChaseCamera();
    void WireLevel();
    void AddRigs();
    void AddMirrorInterface();
    void Bind();
    void FrameSpot();
    void GiveMirrorCamera(const engine::Ref<engine::GameObject>& object, const std::shared_ptr<engine::RenderTexture>& picture);

    engine::Ref<WheelDrive> tried_;  // the last car offered, so a car without anchors is reported once
    engine::Ref<engine::CameraBrain> brain_;
    engine::Ref<CameraRotate> orbit_;
    engine::Ref<LookAtTarget> aim_;
    engine::Ref<SideMirrors> mirrors_;
    bool spotFramed_ = false;
    bool levelWired_ = false;
    std::shared_ptr<engine::RenderTexture> leftPicture_;
    std::shared_ptr<engine::RenderTexture> rightPicture_;
    std::shared_ptr<engine::RenderTexture> rearPicture_;
};

#pragma once

#include "game/cameras/DriftCameraEvent.h"

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/input/KeyCode.h"

#include <glm/glm.hpp>

#include <array>
#include <string_view>

namespace engine {
class Animator;
class Camera;
}  // namespace engine

class GameManagement;
class WheelDrive;

// The level's chase camera. Four views of the player's vehicle, remembered in "CameraIndex":
//
//   view  rig parameter  own camera                               headlights  back mirror, rear view
//   0     "TopDown"      at "CamSidePosition" (pose copied), 60°  on          hidden
//   1     "FreeLook"     follows "CamPosition"                    on          hidden
//   2     "LongLook"     follows "CamPositionClose"               on          hidden
//   3     "CloserLook"   follows "CamPositionWide"                off         shown (interior view)
//
// The own camera (on this object) is what the player sees; the rig parameters go to
// `cameraAnimator` for the camera-rig layer. Choosing view 3 raises `InteriorCam`, any other
// view `NotInteriorCam`.
//
// The animator's parameters are the one record of the live view. With a live CameraBrain on
// this object the rigs place the camera (the brain reads the parameters through its state-driven
// camera), and this camera keeps only the rest of its work: the lens, headlights, mirrors, the
// look-at point and the orbit's recentring. Without a brain it moves toward the anchors itself.
//
// The follow step moves the camera on the physics step by default, as the car's body moves: a
// per-frame follow of a body that moves in fixed steps would judder against it. The look-at
// point and the zoom ease every late frame step (`ShowTarget`).
//
// Start order: the level controller places the car (and sets view 2 in a bus level) before this
// camera starts, so this camera's own bus rule (view 1, "FreeLook") is the one that holds.
class DriftCamera : public engine::Behaviour {
public:
    struct AdvancedOptions {
        bool updateCameraInUpdate = false;
        bool updateCameraInFixedUpdate = true;
        bool updateCameraInLateUpdate = false;
        engine::KeyCode switchViewKey = engine::KeyCode::Space;  ///< kept for the scene; nothing reads it
    };

    static constexpr std::array<std::string_view, 4> kViewParameters{"TopDown", "FreeLook", "LongLook",
                                                                     "CloserLook"};
    static constexpr std::string_view kLookAtParameter = "LookAt";
    static constexpr int kInteriorView = 3;
    static constexpr int kFinishView = 2;
    static constexpr float kSideFieldOfView = 60.0f;  ///< degrees, view 0
    static constexpr float kZoomFieldOfView = 50.0f;  ///< degrees eased to while reversing and at the end
    static constexpr float kLookBackDistance = 2.0f;  ///< m the look-at point moves back in R
    static constexpr float kLookAtRate = 12.0f;       ///< 1/s, easing of the look-at point
    static constexpr float kFinishLookAtRate = 2.0f;  ///< 1/s, the same once the level is over
    static constexpr float kLookAtRestDistance = 0.05f;  ///< m from rest at which the easing stops
    static constexpr float kRecentreSpeed = 2.0f;     ///< m/s above which driving recentres the orbit
    static constexpr float kCountdownAfter = 3.0f;    ///< s written to `timer` when the countdown ends

    /// Raised with this camera when the interior view (3) is chosen / when another view is.
    static inline DriftCameraEvent InteriorCam;
    static inline DriftCameraEvent NotInteriorCam;

    float smoothing = 6.0f;  ///< 1/s, follow rate toward the anchor (the orbit camera raises it to 15)
    engine::Ref<engine::Transform> lookAtTarget;          ///< "CamRig/CamLookAtTarget"; its parent's yaw is the orbit
    engine::Ref<engine::Transform> positionTarget;        ///< "CamRig/CamPosition"
    engine::Ref<engine::Transform> sideView;              ///< "CamRig/CamSidePosition"
    engine::Ref<engine::Transform> closerPositionTarget;  ///< "CamRig/CamPositionClose"
    engine::Ref<engine::Transform> widePositionTarget;    ///< "CamRig/CamPositionWide"
    AdvancedOptions advancedOptions;
    engine::Ref<engine::GameObject> backMirror;  ///< the on-screen back-mirror frame
    engine::Ref<GameManagement> gameManagement;  ///< empty outside a level
    int cameraIndex = 0;                         ///< current view 0..3
    engine::Ref<engine::Camera> _camera;         ///< this object's own camera, taken at start
    glm::vec3 camLookBack{0.0f};                 ///< look-at point while reversing (parent space)
    engine::Ref<engine::GameObject> rearViewCamera;
    engine::Ref<WheelDrive> wheelDrive;
    float timer = 2.0f;  ///< s of the start countdown
    bool isCountDown = true;
    bool isLerpComplete = false;  ///< the look-at point is back at rest after reversing
    engine::Ref<engine::Animator> cameraAnimator;  ///< selects the rig's virtual camera
    glm::vec3 CamLookAtTargetStartPos{0.0f, 1.0f, 1.0f};  ///< m, rest of the look-at point in its parent's space

    void Start() override;
    void FixedUpdate() override;
    void Update() override;
    void LateUpdate() override;

    /// The camera button: 0 → 1 → 2 → 0 (and 3 → 0), stored in "CameraIndex".
    void ChangeCam();
    /// The finish / fail view: 2, "LongLook".
    void ChangeCameraForFinish();

    /// Follows the vehicle: its "CamRig" anchors, rear-view camera and drive model. The look-at
    /// point's rest is that vehicle's authored "CamLookAtTarget". False (and logged) when the
    /// vehicle has no complete "CamRig"; the camera then keeps what it followed.
    bool SetVehicle(WheelDrive& drive);
    /// Puts the camera on the current view's anchor at once (a new car: no glide across the lot).
    void SnapToView();

    /// The follow step (see the class comment for when it runs).
    void UpdateCamera();
    /// The look-at and zoom step, every late frame step.
    void ShowTarget();

private:
    /// Rig parameter of `index` true, the other three false; mirrors and event for that view.
    void ApplyView(int index);
    void SetViewParameters(int index);
    void ShowMirrors(bool visible);
    void SetHeadlights(bool on);
    void FollowStep(const engine::Transform& anchor, float dt);
    void RecentreOrbit(float dt);
    engine::Transform* AnchorOf(int index) const;
    bool IsBusLevel() const;
    bool RigDrivesPose() const;
};

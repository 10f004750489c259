#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"

#include <glm/glm.hpp>

class DriftCamera;
class GameManagement;
class WheelDrive;

// Swipes turn a camera pivot about the vertical: in a level the car's "CamRig" (which carries the
// chase camera's anchors and the rigs' follow frame), in the garage the showroom pivot. Once the
// finger is lifted the view recentres after `sure` seconds ("otoDuzeltme"), in a level only at
// full throttle; in the garage the view swings to the wheels while the rim panel is open.
//
// `y` is pixels per frame of the swipe, or an orbit rate others set (the end screens' slow turn).
class CameraRotate : public engine::Behaviour {
public:
    static constexpr float kSwipeSpeed = 45.0f;       ///< orbit gain while swiping
    static constexpr float kSureAfterSwipe = 1.0f;    ///< s before auto-correction starts
    static constexpr float kSetTwoDelay = 1.4f;       ///< s after lifting before the follow speeds up
    static constexpr float kRaisedSmoothing = 15.0f;  ///< 1/s, the chase camera's follow rate after a swipe
    static constexpr float kEndScreenOrbit = 0.2f;    ///< `y` of the end screens' slow orbit
    static constexpr float kGarageDecay = 5.0f;       ///< 1/s, decay factor of `y` outside a level
    static constexpr float kLevelDecay = 50.0f;       ///< 1/s, the same in a level (1 at a 0.02 s step)
    static constexpr float kRateEase = 3.0f;          ///< 1/s, easing of the rotation rate
    static constexpr float kGarageRecentreDivisor = 25.0f;

    float y = 0.0f;
    glm::vec3 rotateValue{0.0f};
    float speed = 0.0f;
    float sure = 0.0f;  ///< s
    engine::Ref<engine::GameObject> cameraObject;
    engine::Ref<GameManagement> gameManagement;
    engine::Ref<DriftCamera> driftCamera;
    bool otoDuzeltme = true;
    bool isStop = false;
    engine::Ref<WheelDrive> wheelDrive;
    bool isRimMenuOpened = false;
    engine::Ref<engine::Transform> _CamObjectTransform;
    float rimAngle = 120.0f;  ///< degrees of yaw the garage view swings to for the rims

    void Start() override;
    void FixedUpdate() override;
    void LateUpdate() override;

    /// Pointer down and drag on the drag area.
    void CamRot();
    /// Pointer up.
    void OnCamRotEnd();
    void SetTwo();
    void StopInvoke() { CancelInvoke("SetTwo"); }
    void otoDuzeltmeAc() { otoDuzeltme = true; }
    void otoDuzeltmeKapat() { otoDuzeltme = false; }
    void ToggleRimPanel(bool isToggle) { isRimMenuOpened = isToggle; }

private:
    engine::Transform* Pivot();
    bool LevelFinished() const;
    void SetYaw(engine::Transform& pivot, float yaw);
};

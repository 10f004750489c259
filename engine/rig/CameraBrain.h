#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/rig/CameraState.h"

namespace engine {

class StateDrivenCamera;
class VirtualCamera;

/// On the rendered camera: each step it updates every live rig (standby rigs stay warm, so a
/// switch never starts from a stale pose), takes the live one — the state-driven camera's pick,
/// or without one the highest priority — and puts the camera at its pose, blending over
/// `defaultBlend` seconds when the live rig changes. The lens stays the camera's own.
///
/// By default it steps with physics: the rigs follow car bodies that move in fixed steps, and a
/// per-frame update would judder against them.
class CameraBrain : public Behaviour {
public:
    Ref<StateDrivenCamera> stateDrivenCamera;
    float defaultBlend = 0.8f;  ///< s, ease in and out; 0 = cut
    bool updateInFixedStep = true;

    void FixedUpdate() override;
    void LateUpdate() override;

    /// One step of `dt` seconds (what the two hooks call).
    void Step(float dt);
    VirtualCamera* liveCamera() const;
    bool isBlending() const;
    /// The live rig's pose without a blend (a new car: the view jumps to it).
    void Cut();

private:
    VirtualCamera* PickLive();

    Ref<VirtualCamera> live_;
    CameraState output_;
    CameraState blendFrom_;
    float blendElapsed_ = 0.0f;
    bool hasOutput_ = false;
};

}  // namespace engine

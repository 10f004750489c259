#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

#include <string_view>

namespace engine {
class FreeLook;
}

// Answers the camera rigs' axis queries from touches: "Mouse X" / "Mouse Y" are the first
// finger's movement scaled down and gated by the drag area (a finger on the pedals must not turn
// the view). It also keeps the free-look rig from recentring while a finger is down, and lets it
// recentre 2 seconds after the last touch.
class MobileControlForRig : public engine::Behaviour {
public:
    static constexpr float kRecentreAfter = 2.0f;  ///< s without touch

    float TouchSensitivity_x = 10.0f;  ///< px of finger movement per axis unit
    float TouchSensitivity_y = 10.0f;
    float DragAreaContactValue = 0.0f;  ///< 1 while the drag area is pressed
    engine::Ref<engine::FreeLook> Cfl;
    float Timer = 0.0f;  ///< s without touch

    void Start() override;
    void Update() override;
    void OnDisable() override;
    void OnDestroy() override;
    /// The rigs' axis source points at this component; it goes with it, whatever way it goes.
    ~MobileControlForRig() override { OnDestroy(); }

    void DragAreaTouch(float Value) { DragAreaContactValue = Value; }

    /// The value of an axis as the rigs see it.
    float GetAxisCustom(std::string_view axisName) const;

private:
    void SetHeadingRecentring(bool on);
};

#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace engine {
class Slider;
}  // namespace engine

class WheelDrive;

// On a vehicle: steers it with the level's horizontal steering slider. The slider's range is the
// vehicle's own steer range (−maxAngle … maxAngle, degrees), so its value is the steering target
// as it stands. A slider that is not shown steers nothing: the wheel or the buttons are in use
// then, and a hidden slider at 0 would pull their target back every frame.
class SliderWheel : public engine::Behaviour {
public:
    engine::Ref<engine::Slider> sliderUi;  ///< set by the scene author
    bool basildi = true;                   ///< false: the target and the slider are held at 0

    void Update() override;

    // Bound to the slider's press and release by scenes that want it; deliberately no effect.
    void bas() {}
    void cek() {}

private:
    engine::Ref<WheelDrive> drive_;
};

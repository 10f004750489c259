#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace engine {
class Slider;
}

// The countdown on the finish screen's double-coins offer: the bar drains over `maxTime` and the
// offer hides when it is empty. The time is never refilled, so an offer shown again after running
// out hides at once.
class DoubleEarnButtonSlider : public engine::Behaviour {
public:
    engine::Ref<engine::Slider> timeSlider;
    float maxTime = 5.0f;  ///< s left
    bool isEnabled = false;

    void OnEnable() override;
    void Update() override;
};

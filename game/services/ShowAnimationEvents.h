#pragma once

#include "engine/core/Behaviour.h"

#include <functional>
#include <vector>

// The animation events of an interface object's appearance: calls at fixed times after the object
// is shown, as the events of its show animation would fire (a result screen ringing its stars one
// after another, a warning sounding when it pops up). Hiding the object cancels the calls still
// due; showing it again starts the timeline over.
class ShowAnimationEvents : public engine::Behaviour {
public:
    struct Event {
        float time = 0.0f;  ///< s of game time after the object is shown; 0: the next frame
        std::function<void()> call;
    };

    std::vector<Event> events;

    void OnEnable() override;
    void OnDisable() override;
};

#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace engine {
class GameObject;
class Toggle;
}

// Shows a switch's "on" look (green track, knob right) exactly while its toggle is on. The
// toggle's own graphic switches one picture; the on look is a picture with a knob over it.
class SwitchLook : public engine::Behaviour {
public:
    engine::Ref<engine::Toggle> toggle;
    engine::Ref<engine::GameObject> onLook;

    void LateUpdate() override;
};

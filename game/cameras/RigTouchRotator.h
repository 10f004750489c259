#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace engine {
class FreeLook;
}

// Feeds the first finger's movement straight into the free-look rig's axis inputs: the finger's
// horizontal movement into the height axis and its vertical movement into the heading, as the
// scenes that use it were tuned for.
class RigTouchRotator : public engine::Behaviour {
public:
    engine::Ref<engine::FreeLook> freeLook;

    void Update() override;
};

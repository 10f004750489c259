#pragma once

#include "engine/core/RuntimeSystem.h"

// Puts an Autopilot on every level that starts while it is on (a level loaded from the menu as
// well as one started directly), and takes it off again when switched off. A runtime system so
// that it looks once a frame, before the frame's behaviours run.
class AutopilotSwitch : public engine::RuntimeSystem {
public:
    bool on = false;

    void BeginFrame() override;
};

#pragma once

#include "engine/core/Behaviour.h"

#include <string>

// A frame-rate readout on a text object: "16.7 ms (60 fps)", smoothed, refreshed every 0.3 s.
class FPSDisplay : public engine::Behaviour {
public:
    float deltaTime = 0.0f;  ///< s, the smoothed frame time

    static constexpr float kInterval = 0.3f;   ///< s between readouts
    static constexpr float kSmoothing = 0.1f;  ///< share of the new frame time per readout

    void Start() override;
    /// One readout; schedules the next.
    void fps();

    /// "{0:0.0} ms ({1:0.} fps)".
    static std::string Format(float frameSeconds);
};

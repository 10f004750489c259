#pragma once

#include "engine/audio/AudioClip.h"

#include <memory>
#include <vector>

// The sounds of driving: the four engine loops, the suspension loop, ignition, lever clunks,
// brake squeal, the parking-sensor beep and the parked chime.
class VehicleSounds {
public:
    static void AddTo(std::vector<std::shared_ptr<engine::AudioClip>>& clips);
};

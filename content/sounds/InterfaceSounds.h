#pragma once

#include "engine/audio/AudioClip.h"

#include <memory>
#include <vector>

// The interface's feedback: button clicks, shop and reward sounds, the lucky wheel's tick, the
// result screen's star transitions and the last-ten-seconds warning.
class InterfaceSounds {
public:
    static void AddTo(std::vector<std::shared_ptr<engine::AudioClip>>& clips);
};

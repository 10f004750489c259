#pragma once

#include "engine/audio/AudioClip.h"

#include <memory>

// The menu's music: four calm bars of electric piano over a soft bass, with a sparse bell melody,
// made as a loop (notes that ring past the end carry on at the start of the next lap).
class MenuMusic {
public:
    static constexpr int kRate = 22050;  ///< Hz; soft keys and bass have nothing above 10 kHz
    static constexpr float kBeatsPerMinute = 80.0f;
    static constexpr int kBars = 4;       ///< of four beats

    static std::shared_ptr<engine::AudioClip> Make();
};

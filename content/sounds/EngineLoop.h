#pragma once

#include <cstdint>
#include <vector>

// A seamless engine loop: a firing-rate waveform of harmonics with a little cycle-to-cycle
// unevenness, plus noise (intake rasp, diesel clatter) pulsed by the firings. Every part repeats
// a whole number of times per loop and the filters run over the loop as a ring, so the last
// sample joins the first; the game changes pitch with speed, so the loop stays the same length.
struct EngineLoop {
    int firingHz = 50;           ///< Hz, the fundamental; even, so the half-order rumble loops too
    float rolloff = 1.0f;        ///< harmonic h has level 1 / h^rolloff
    float oddBoost = 0.0f;       ///< extra level of odd harmonics (a raspier, hollower tone)
    float halfOrder = 0.2f;      ///< level of the crank-rate rumble at firingHz / 2
    float jitter = 0.1f;         ///< cycle-to-cycle level variation, 0..1
    float raspLevel = 0.0f;      ///< band-passed noise pulsed by each firing
    float raspHz = 1500.0f;
    float clatterLevel = 0.0f;   ///< short bright ticks at each firing (diesel injection)
    float lowPassHz = 2000.0f;   ///< the exhaust's overall darkness; harmonics reach 1.5× this
    std::uint32_t seed = 1;

    static constexpr float kSeconds = 1.0f;  ///< loop length; firingHz × this is whole cycles

    std::vector<float> Render(int rate) const;
};

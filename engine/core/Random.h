#pragma once

#include <cstdint>

namespace engine {

/// The game's one random source (PCG32), seeded from `--seed` so that a run can be repeated
/// exactly. Our own generator rather than <random> distributions, whose results differ between
/// standard libraries. Main thread only.
class Random {
public:
    static constexpr uint32_t kDefaultSeed = 0;

    static void Seed(uint32_t seed);
    /// An integer in [minInclusive, maxExclusive); minInclusive when the range is empty.
    static int Range(int minInclusive, int maxExclusive);
    /// A float in [minInclusive, maxInclusive].
    static float Range(float minInclusive, float maxInclusive);
    /// A float in [0, 1], both ends included.
    static float value();
    /// The next raw 32-bit output.
    static uint32_t NextUInt();
};

}  // namespace engine

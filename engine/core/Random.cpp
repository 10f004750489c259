#include "engine/core/Random.h"

#include <algorithm>

namespace engine {

namespace {

// PCG32 (XSH RR) with a fixed stream; the state after Seed(s) depends on s only.
struct Pcg32 {
    uint64_t state = 0;
    static constexpr uint64_t kMultiplier = 6364136223846793005ULL;
    static constexpr uint64_t kIncrement = 1442695040888963407ULL;

    uint32_t Next() {
        const uint64_t old = state;
        state = old * kMultiplier + kIncrement;
        const auto xorshifted = static_cast<uint32_t>(((old >> 18u) ^ old) >> 27u);
        const auto rot = static_cast<uint32_t>(old >> 59u);
        return (xorshifted >> rot) | (xorshifted << ((32u - rot) & 31u));
    }

    void Seed(uint32_t seed) {
        state = 0;
        Next();
        state += seed;
        Next();
    }
};

Pcg32& Generator() {
    static Pcg32 generator = [] {
        Pcg32 g;
        g.Seed(Random::kDefaultSeed);
        return g;
    }();
    return generator;
}

}  // namespace

void Random::Seed(uint32_t seed) { Generator().Seed(seed); }

uint32_t Random::NextUInt() { return Generator().Next(); }

int Random::Range(int minInclusive, int maxExclusive) {
    if (maxExclusive <= minInclusive) return minInclusive;
    const auto span = static_cast<uint32_t>(static_cast<int64_t>(maxExclusive) - minInclusive);
    // Rejection keeps every value equally likely (a plain modulo favours the low ones).
    const uint32_t threshold = (0u - span) % span;
    for (;;) {
        const uint32_t r = Generator().Next();
        if (r >= threshold) return static_cast<int>(static_cast<int64_t>(minInclusive) + r % span);
    }
}

float Random::value() {
    // 24 bits fill a float's mantissa exactly; dividing by 2^24 - 1 makes 1.0 reachable.
    return static_cast<float>(Generator().Next() >> 8) * (1.0f / 16777215.0f);
}

float Random::Range(float minInclusive, float maxInclusive) {
    const float r = minInclusive + (maxInclusive - minInclusive) * value();
    // Rounding in the line above may step just past an end; the ends are promised inclusive.
    const float lo = std::min(minInclusive, maxInclusive);
    const float hi = std::max(minInclusive, maxInclusive);
    return std::clamp(r, lo, hi);
}

}  // namespace engine

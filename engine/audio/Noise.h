#pragma once

#include <cstdint>

namespace engine {

/// White noise in −1..1 from its own seed, so a synthesised clip is the same on every run and does
/// not disturb the game's random sequence.
class Noise {
public:
    explicit Noise(std::uint32_t seed) : state_(seed ? seed : 0x9e3779b9u) {}
    float Next();

private:
    std::uint32_t state_;
};

}  // namespace engine

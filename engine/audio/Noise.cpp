#include "engine/audio/Noise.h"

namespace engine {

float Noise::Next() {
    // xorshift32: plenty for noise, and its sequence is fixed by the seed alone.
    state_ ^= state_ << 13;
    state_ ^= state_ >> 17;
    state_ ^= state_ << 5;
    return static_cast<float>(state_) * (2.0f / 4294967295.0f) - 1.0f;
}

}  // namespace engine

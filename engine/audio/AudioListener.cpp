/*
 * Keeps the global pause flag and master volume that sources and the audio update read later.
 */
#include "engine/audio/AudioListener.h"

#include <algorithm>
#include <cmath>

namespace engine {

void AudioListener::SetPause(bool paused) { paused_ = paused; }

bool AudioListener::pause() { return paused_; }

void AudioListener::SetVolume(float volume) {
    // Clamp would let NaN through, so any non-finite value becomes full volume.
    volume_ = std::isfinite(volume) ? std::clamp(volume, 0.0f, 1.0f) : 1.0f;
}

float AudioListener::volume() { return volume_; }

}  // namespace engine

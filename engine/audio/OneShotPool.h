#pragma once

#include "engine/audio/AudioVoice.h"

#include <array>
#include <cstdint>
#include <memory>

namespace engine {

class AudioClip;

/// The few device sources that one-shots share, so a burst of clicks does not make a source per
/// click. A one-shot belongs to the source that started it: it follows that source's volume,
/// pitch, mute and pause, and stops with it. When every voice is busy the oldest is taken over.
class OneShotPool {
public:
    static constexpr int kVoices = 16;

    void Play(std::shared_ptr<AudioClip> clip, const void* owner, float volumeScale, float gain, float pitch);
    /// gain and pitch of the owner now; paused holds its one-shots where they are.
    void Apply(const void* owner, float gain, float pitch, bool paused);
    void Stop(const void* owner);
    /// One-shots of `owner` the device is still mixing (or holding paused).
    int active(const void* owner) const;

private:
    struct Slot {
        AudioVoice voice;
        const void* owner = nullptr;
        float volumeScale = 1.0f;
        std::uint64_t startedAt = 0;
    };
    bool busy(const Slot& slot) const;

    std::array<Slot, kVoices> slots_;
    std::uint64_t started_ = 0;
};

}  // namespace engine

#pragma once

#include <cstdint>
#include <memory>

namespace engine {

class AudioClip;

/// One OpenAL source on the open device, made on first use. It forgets its id when that device
/// has closed (the device freed it), so holders need not track device changes.
class AudioVoice {
public:
    AudioVoice() = default;
    ~AudioVoice();
    AudioVoice(const AudioVoice&) = delete;
    AudioVoice& operator=(const AudioVoice&) = delete;

    /// True when this voice has a source on the open device.
    bool valid() const;
    /// Plays `clip` from `offsetSeconds` with the state of Apply; false when no device is open.
    bool Start(std::shared_ptr<AudioClip> clip, float offsetSeconds, float gain, float pitch, bool loop);
    /// gain 0..1 (mute and volume already applied), pitch > 0.
    void Apply(float gain, float pitch, bool loop);
    void Pause();
    void Resume();
    void Stop();
    bool playing() const;  ///< the device is mixing it now
    bool paused() const;

private:
    unsigned source_ = 0;
    // Held while its buffer is attached: a buffer in use by a source cannot be deleted.
    std::shared_ptr<AudioClip> clip_;
    std::uint64_t device_ = 0;
};

}  // namespace engine

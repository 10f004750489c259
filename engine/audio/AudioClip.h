#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace engine {

/// A sound: mono PCM samples in −1..1 at a sample rate. Immutable once made, so one clip can be
/// shared by every source that plays it. The OpenAL buffer is made the first time a source plays
/// the clip while a device is open, and dropped with the clip or when that device closes.
class AudioClip {
public:
    AudioClip(std::string name, std::vector<float> samples, int sampleRate);
    ~AudioClip();
    AudioClip(const AudioClip&) = delete;
    AudioClip& operator=(const AudioClip&) = delete;

    const std::string& name() const { return name_; }
    float length() const;  ///< s
    int sampleRate() const { return sampleRate_; }  ///< Hz
    const std::vector<float>& samples() const { return samples_; }

    /// The clip's buffer on the open device, made now if needed; 0 when no device is open.
    unsigned alBuffer() const;

private:
    std::string name_;
    std::vector<float> samples_;
    int sampleRate_;
    mutable unsigned buffer_ = 0;
    mutable std::uint64_t bufferDevice_ = 0;  // the AudioDevice::serial() the buffer belongs to
};

}  // namespace engine

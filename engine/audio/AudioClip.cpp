#include "engine/audio/AudioClip.h"

#include "engine/audio/AudioDevice.h"
#include "engine/core/Log.h"

#include <algorithm>
#include <utility>

namespace engine {

AudioClip::AudioClip(std::string name, std::vector<float> samples, int sampleRate)
    : name_(std::move(name)), samples_(std::move(samples)), sampleRate_(sampleRate) {
    if (sampleRate_ <= 0) {
        Log::Error("AudioClip \"" + name_ + "\": sample rate " + std::to_string(sampleRate_) +
                   " is not positive; the clip is silent");
        sampleRate_ = 44100;
        samples_.clear();
    }
    // Out-of-range samples would wrap when converted to 16 bits; clamp once here, not per play.
    for (float& s : samples_) s = std::clamp(s, -1.0f, 1.0f);
    // Clips live for the whole run, and one mixed by growing a buffer may hold up to twice its
    // length.
    samples_.shrink_to_fit();
}

AudioClip::~AudioClip() {
    if (buffer_ != 0) {
        if (AudioDevice* device = AudioDevice::current(); device && device->serial() == bufferDevice_)
            device->DeleteBuffer(buffer_);
    }
}

float AudioClip::length() const {
    return static_cast<float>(samples_.size()) / static_cast<float>(sampleRate_);
}

unsigned AudioClip::alBuffer() const {
    AudioDevice* device = AudioDevice::current();
    if (!device) return 0;
    if (buffer_ == 0 || bufferDevice_ != device->serial()) {
        buffer_ = device->CreateBuffer(samples_, sampleRate_);
        bufferDevice_ = device->serial();
    }
    return buffer_;
}

}  // namespace engine

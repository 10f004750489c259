/*
 * Wraps one OpenAL source whose id counts only while the device that made it is open. Every
 * operation checks valid() first, and Start makes a new source when that fails, so a closed or
 * replaced device needs no notice. The clip is held for as long as its buffer is attached.
 */
#include "engine/audio/AudioVoice.h"

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioDevice.h"

#include <AL/al.h>

#include <utility>

namespace engine {

AudioVoice::~AudioVoice() {
    if (valid()) AudioDevice::current()->DeleteSource(source_);
}

bool AudioVoice::valid() const {
    const AudioDevice* device = AudioDevice::current();
    // Ids may repeat on a new device, so the serial has to match too.
    return source_ != 0 && device && device->serial() == device_;
}

bool AudioVoice::Start(std::shared_ptr<AudioClip> clip, float offsetSeconds, float gain, float pitch, bool loop) {
    AudioDevice* device = AudioDevice::current();
    if (!device || !clip) return false;
    if (!valid()) {
        source_ = device->CreateSource();
        device_ = device->serial();
        if (source_ == 0) return false;
    }
    // OpenAL refuses to change the buffer of a playing or paused source, so stop comes first.
    alSourceStop(source_);
    alSourcei(source_, AL_BUFFER, static_cast<ALint>(clip->alBuffer()));
    // Replaces the previous clip only after its buffer is detached.
    clip_ = std::move(clip);
    Apply(gain, pitch, loop);
    if (offsetSeconds > 0.0f) alSourcef(source_, AL_SEC_OFFSET, offsetSeconds);
    alSourcePlay(source_);
    return true;
}

void AudioVoice::Apply(float gain, float pitch, bool loop) {
    if (!valid()) return;
    alSourcef(source_, AL_GAIN, gain);
    alSourcef(source_, AL_PITCH, pitch);
    alSourcei(source_, AL_LOOPING, loop ? AL_TRUE : AL_FALSE);
}

void AudioVoice::Pause() {
    if (valid() && playing()) alSourcePause(source_);
}

void AudioVoice::Resume() {
    // Playing a source that is not paused would restart it from the beginning.
    if (valid() && paused()) alSourcePlay(source_);
}

void AudioVoice::Stop() {
    if (!valid()) return;
    alSourceStop(source_);
    // Detach so the clip (and its buffer) can go when nothing else holds it.
    alSourcei(source_, AL_BUFFER, 0);
    clip_.reset();
}

bool AudioVoice::playing() const {
    if (!valid()) return false;
    ALint state = AL_STOPPED;
    alGetSourcei(source_, AL_SOURCE_STATE, &state);
    return state == AL_PLAYING;
}

bool AudioVoice::paused() const {
    if (!valid()) return false;
    ALint state = AL_STOPPED;
    alGetSourcei(source_, AL_SOURCE_STATE, &state);
    return state == AL_PAUSED;
}

}  // namespace engine

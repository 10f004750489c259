/*
 * Keeps the play state of a main clip and its one-shots on the game's own clock and mirrors it to
 * the device when one is open. Play and PlayOneShot change the state and start device voices at
 * once, Update advances and expires it, and SyncDevice pushes gain, pitch, loop and hold. Nothing
 * is read back from the device: isPlaying looks only at the source's own fields.
 */
#include "engine/audio/AudioSource.h"

#include "engine/audio/AudioDevice.h"
#include "engine/audio/AudioListener.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace engine {

namespace {

// OpenAL Soft refuses a negative pitch and mixes nothing useful near 0; the game's engine pitch
// stays between about 0.5 and 3.
constexpr float kMinDevicePitch = 0.01f;
constexpr float kMaxDevicePitch = 10.0f;

bool isFinite(float value) { return std::isfinite(value); }

}  // namespace

AudioSource::AudioSource() = default;

AudioSource::~AudioSource() {
    // The pool knows its owners only by address, so slots must be released before another source
    // can reuse this one.
    if (AudioDevice* device = AudioDevice::current()) device->oneShots().Stop(this);
}

float AudioSource::deviceGain() const {
    if (mute || !isFinite(volume)) return 0.0f;
    return std::clamp(volume, 0.0f, 1.0f);
}

float AudioSource::devicePitch() const {
    if (!isFinite(pitch)) return 1.0f;
    return std::clamp(pitch, kMinDevicePitch, kMaxDevicePitch);
}

// With 256 names kept, the next start drops the oldest 128 and leaves 129.
void AudioSource::NoteStarted(const std::string& clipName) {
    // The oldest half goes in one move, so the list neither grows nor reallocates once full.
    if (started_.size() >= kStartedKept)
        started_.erase(started_.begin(), started_.begin() + static_cast<std::ptrdiff_t>(kStartedKept / 2));
    started_.push_back(clipName);
}

void AudioSource::Play() {
    if (!clip) {
        Log::Warning("AudioSource on \"" + name + "\": Play with no clip");
        return;
    }
    NoteStarted(clip->name());
    // Update measures against this copy, so assigning another `clip` during playback does not
    // change when the current one ends.
    playingClip_ = clip;
    playing_ = true;
    paused_ = false;
    position_ = 0.0f;
    startFrame_ = Time::frameCount;
    if (AudioDevice::current()) {
        voice_.Start(clip, 0.0f, deviceGain(), devicePitch(), loop);
        // Start always sets the voice playing, so a listener pause has to be put on it again.
        if (AudioListener::pause()) voice_.Pause();
    }
}

void AudioSource::Stop() {
    playing_ = false;
    paused_ = false;
    position_ = 0.0f;
    playingClip_.reset();
    oneShots_.clear();
    voice_.Stop();
    if (AudioDevice* device = AudioDevice::current()) device->oneShots().Stop(this);
}

void AudioSource::Pause() {
    // A source with nothing to hold stays unpaused; otherwise paused_ would make Update skip
    // one-shots started later.
    if (!playing_ && oneShots_.empty()) return;
    paused_ = true;
    SyncDevice();
}

void AudioSource::UnPause() {
    if (!paused_) return;
    paused_ = false;
    SyncDevice();
}

void AudioSource::PlayOneShot(std::shared_ptr<AudioClip> oneShot, float volumeScale) {
    if (!oneShot) {
        Log::Warning("AudioSource on \"" + name + "\": PlayOneShot with no clip");
        return;
    }
    NoteStarted(oneShot->name());
    // The length has to be read here, since the clip is moved into the pool below.
    oneShots_.push_back({oneShot->length(), Time::frameCount});
    if (AudioDevice* device = AudioDevice::current()) {
        const float scale = isFinite(volumeScale) ? std::max(volumeScale, 0.0f) : 1.0f;
        device->oneShots().Play(std::move(oneShot), this, scale, deviceGain(), devicePitch());
        // The pool starts the voice playing; this holds it at once, along with the source's other
        // one-shots.
        if (paused_ || AudioListener::pause()) device->oneShots().Apply(this, deviceGain(), devicePitch(), true);
    }
}

bool AudioSource::isPlaying() const {
    return !paused_ && (playing_ || !oneShots_.empty());
}

void AudioSource::OnEnable() {
    if (playOnAwake) Play();
}

void AudioSource::OnDisable() { Stop(); }

void AudioSource::Update() {
    if (paused_ || AudioListener::pause()) return;
    // Clip time, not game time: 0.02 s at pitch 2 uses up 0.04 s of clip. A negative pitch stops
    // the clock.
    const float step = Time::deltaTime * (isFinite(pitch) ? std::max(pitch, 0.0f) : 1.0f);
    // What started this frame has not played yet: Play in an Update before this one must not
    // already count this frame's time.
    if (playing_ && startFrame_ != Time::frameCount) {
        position_ += step;
        const float length = playingClip_->length();
        if (loop) {
            // The remainder keeps the overshoot: in a 1 s loop, 1.03 becomes 0.03.
            if (length > 0.0f) position_ = std::fmod(position_, length);
        } else if (position_ >= length) {
            playing_ = false;
            position_ = 0.0f;
            playingClip_.reset();
        }
    }
    for (OneShot& shot : oneShots_)
        if (shot.startFrame != Time::frameCount) shot.remaining -= step;
    std::erase_if(oneShots_, [](const OneShot& shot) { return shot.remaining <= 0.0f; });
}

void AudioSource::SyncDevice() {
    AudioDevice* device = AudioDevice::current();
    if (!device) return;
    // Any one of the three holds the device, so UnPause alone does not resume sound during a
    // listener pause.
    const bool hold = paused_ || AudioListener::pause() || !isActiveAndEnabled();
    const float gain = deviceGain();
    const float rate = devicePitch();
    if (playing_ && !voice_.valid()) {
        // The device opened (or changed) while the clip was playing: pick it up where it is.
        voice_.Start(playingClip_, position_, gain, rate, loop);
    }
    voice_.Apply(gain, rate, loop);
    // This runs after the restart above, so a clip picked up while held is paused again in the
    // same call.
    if (hold)
        voice_.Pause();
    else if (playing_)
        voice_.Resume();
    device->oneShots().Apply(this, gain, rate, hold);
}

}  // namespace engine

#pragma once

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioVoice.h"
#include "engine/core/Behaviour.h"
#include "engine/core/InstanceList.h"

#include <memory>
#include <string>
#include <vector>

namespace engine {

/// Plays clips: one main clip (Play, optionally looping) and any number of overlapping one-shots.
///
/// The fields may be changed at any time; the frame's audio update hands them to the device.
/// Whether the source is playing is kept by the source itself in game time, with or without a
/// device, so game logic that waits for a sound runs the same in a window, headless and in tests:
/// a clip plays for its length (divided by the pitch) of scaled game time, a looping clip until
/// stopped. Pause, AudioListener pause and a disabled source hold that clock. Game pause (time
/// scale 0) holds the clock too, but what is heard goes on, as players expect of a pause menu.
/// Disabling the source stops it; enabling it plays the clip when `playOnAwake` is set.
class AudioSource : public Behaviour {
public:
    std::shared_ptr<AudioClip> clip;
    float volume = 1.0f;  ///< 0..1
    float pitch = 1.0f;   ///< playback speed factor; 2 = an octave up, twice as fast
    bool loop = false;
    bool mute = false;  ///< silent, but plays on (time passes)
    bool playOnAwake = false;

    AudioSource();
    ~AudioSource() override;

    /// Starts `clip` from the beginning (again, when it is already playing). No clip: a warning.
    void Play();
    /// Stops the clip and this source's one-shots.
    void Stop();
    void Pause();
    void UnPause();
    /// Plays `oneShot` once over whatever this source plays, at volume × volumeScale.
    void PlayOneShot(std::shared_ptr<AudioClip> oneShot, float volumeScale = 1.0f);
    /// The clip or a one-shot is playing (not paused).
    bool isPlaying() const;

    /// Names of the clips started on this source (Play and PlayOneShot), oldest first: the last
    /// kStartedKept at most, so a long level's beeps do not grow it. For tests.
    const std::vector<std::string>& startedClips() const { return started_; }
    static constexpr std::size_t kStartedKept = 256;
    void ClearStarted() { started_.clear(); }

    /// Seconds into the current clip (clip time, loops wrap).
    float time() const { return position_; }

    /// Hands volume, pitch, loop, mute and the listener's pause to the device; the frame's audio
    /// update calls it for every source after LateUpdate. Without a device it does nothing.
    void SyncDevice();

    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

    static const std::vector<AudioSource*>& all() { return InstanceList<AudioSource>::all(); }

private:
    struct OneShot {
        float remaining;  // s of clip time
        int startFrame;
    };
    float deviceGain() const;
    float devicePitch() const;

    std::shared_ptr<AudioClip> playingClip_;  // `clip` as it was at Play
    bool playing_ = false;
    bool paused_ = false;
    float position_ = 0.0f;
    int startFrame_ = -1;
    std::vector<OneShot> oneShots_;
    void NoteStarted(const std::string& clipName);

    std::vector<std::string> started_;
    AudioVoice voice_;
    InstanceList<AudioSource>::Entry entry_{this};
};

}  // namespace engine

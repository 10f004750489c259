#pragma once

namespace engine {

/// The ear of the game: global pause and master volume of everything that sounds. Holds across
/// scenes; the frame's audio update applies it to the device.
class AudioListener {
public:
    /// Paused: every source holds where it is (and keeps its isPlaying) until un-paused. Game
    /// pause (Time::timeScale 0) alone does not stop sounds.
    static void SetPause(bool paused);
    static bool pause();
    /// Master volume, clamped to 0..1.
    static void SetVolume(float volume);
    static float volume();

private:
    static inline bool paused_ = false;
    static inline float volume_ = 1.0f;
};

}  // namespace engine

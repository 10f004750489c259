#pragma once

#include "engine/audio/AudioDevice.h"
#include "engine/audio/AudioRecorder.h"
#include "engine/core/RuntimeSystem.h"

#include <memory>
#include <string>

namespace engine {

/// The audio service of the frame loop. Once a frame, after LateUpdate, it hands every source's
/// state and the listener's to the open device, and a recording mixes that frame's samples.
/// Without a device it does nothing: sources keep their state by themselves.
class AudioSystem : public RuntimeSystem {
public:
    AudioSystem() = default;
    ~AudioSystem() override;  ///< finishes a recording and closes the device

    /// The system's default output (with ALSOFT_DRIVERS=null: the null driver, heard nowhere).
    /// False, with one log line, when there is none; the game then runs without sound.
    bool OpenOutput();
    /// Records into `path` instead of playing: a loopback device that mixes the frame time of
    /// every frame. False, with the reason logged, when it cannot start.
    bool StartRecording(const std::string& path, int sampleRate = AudioRecorder::kDefaultRate, int channels = 1);
    /// Finishes a recording (the file appears now) and closes the device. False when a recording
    /// could not be written; the reason is logged.
    bool Close();

    AudioDevice* device() { return AudioDevice::current(); }
    AudioRecorder* recorder() { return recorder_.get(); }

    void Render() override;

private:
    std::unique_ptr<AudioDevice> output_;
    std::unique_ptr<AudioRecorder> recorder_;
};

}  // namespace engine

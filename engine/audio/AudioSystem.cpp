#include "engine/audio/AudioSystem.h"

#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"

namespace engine {

AudioSystem::~AudioSystem() {
    // Normally closed by the run (or Runtime::Reset) with the log still there; at process exit
    // the log may be gone, so here the recording is only saved, quietly.
    if (recorder_) {
        std::string error;
        recorder_->Finish(error);
        recorder_.reset();
    }
    output_.reset();
}

bool AudioSystem::OpenOutput() {
    if (AudioDevice::current()) {
        Log::Error("audio: a device is already open");
        return false;
    }
    output_ = AudioDevice::OpenSystem();
    if (output_) Log::Info("audio: playing on \"" + output_->name() + "\"");
    return output_ != nullptr;
}

bool AudioSystem::StartRecording(const std::string& path, int sampleRate, int channels) {
    if (AudioDevice::current()) {
        Log::Error("audio: a device is already open; not recording to " + path);
        return false;
    }
    std::string error;
    recorder_ = AudioRecorder::Start(path, sampleRate, channels, error);
    if (!recorder_) {
        Log::Error("audio: cannot record to " + path + ": " + error);
        return false;
    }
    Log::Info("audio: recording to " + path);
    return true;
}

bool AudioSystem::Close() {
    bool ok = true;
    // Sources drop their device ids themselves (the device serial changes), so nothing else here.
    if (recorder_) {
        std::string error;
        if (recorder_->Finish(error)) {
            Log::Info("audio: recorded " + std::to_string(recorder_->frames()) + " sample frames to " +
                      recorder_->path());
        } else {
            Log::Error("audio: the recording was not saved: " + error);
            ok = false;
        }
        recorder_.reset();
    }
    output_.reset();
    return ok;
}

void AudioSystem::Render() {
    AudioDevice* device = AudioDevice::current();
    if (!device) return;
    device->SetListenerGain(AudioListener::volume());
    for (AudioSource* source : AudioSource::all()) source->SyncDevice();
    // Time the player hears passes even in a game pause (timeScale 0): unscaled time.
    if (recorder_) recorder_->Advance(Time::unscaledDeltaTime);
}

}  // namespace engine

#include "engine/audio/AudioRecorder.h"

#include <algorithm>
#include <cmath>

namespace engine {

std::unique_ptr<AudioRecorder> AudioRecorder::Start(const std::string& path, int sampleRate, int channels,
                                                    std::string& error) {
    std::unique_ptr<AudioRecorder> recorder(new AudioRecorder());
    if (!recorder->writer_.Open(path, sampleRate, channels, error)) return nullptr;
    recorder->device_ = AudioDevice::OpenLoopback(sampleRate, channels);
    if (!recorder->device_) {
        error = "the loopback audio device could not be opened (see the log)";
        recorder->writer_.Discard();
        return nullptr;
    }
    return recorder;
}

AudioRecorder::~AudioRecorder() {
    writer_.Discard();
    // The device goes with the members; sources and buffers made on it go with it.
}

void AudioRecorder::Advance(double seconds) {
    if (!writer_.isOpen() || !(seconds > 0.0)) return;
    seconds_ += seconds;
    // Counting from the start rather than per frame keeps the total exact over any number of
    // frames: 1/60 s at 44.1 kHz is 735 frames, but other frame times leave fractions.
    const auto due = static_cast<std::uint64_t>(std::llround(seconds_ * device_->sampleRate()));
    while (rendered_ < due) {
        const auto n = static_cast<int>(std::min<std::uint64_t>(due - rendered_, 4096));
        block_.resize(static_cast<std::size_t>(n) * static_cast<std::size_t>(device_->channels()));
        device_->Render(n, block_.data());
        writer_.Append(block_.data(), static_cast<std::size_t>(n));
        rendered_ += static_cast<std::uint64_t>(n);
    }
}

bool AudioRecorder::Finish(std::string& error) { return writer_.Commit(error); }

}  // namespace engine

#pragma once

#include "engine/audio/AudioDevice.h"
#include "engine/audio/WavWriter.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace engine {

/// Records what the game plays into a WAV file: a loopback device mixed by hand, exactly as many
/// sample frames as the time it is advanced by, so a headless run in simulated time records the
/// same file every time.
class AudioRecorder {
public:
    static constexpr int kDefaultRate = 44100;  ///< Hz

    /// Opens the loopback device and the temporary file; null with `error` set when either fails.
    static std::unique_ptr<AudioRecorder> Start(const std::string& path, int sampleRate, int channels,
                                                std::string& error);
    ~AudioRecorder();  ///< an unfinished recording is discarded

    /// Mixes the sample frames due after `seconds` more of time (fractions carry over).
    void Advance(double seconds);
    /// Writes the file in place; false with `error` set when it could not be written.
    bool Finish(std::string& error);

    AudioDevice& device() { return *device_; }
    std::uint64_t frames() const { return rendered_; }
    const std::string& path() const { return writer_.path(); }

private:
    AudioRecorder() = default;

    std::unique_ptr<AudioDevice> device_;
    WavWriter writer_;
    double seconds_ = 0.0;
    std::uint64_t rendered_ = 0;
    std::vector<std::int16_t> block_;
};

}  // namespace engine

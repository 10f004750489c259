#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace engine {

/// A 16-bit PCM WAV file read back whole (recordings, tests).
struct WavFile {
    int sampleRate = 0;  ///< Hz
    int channels = 0;
    std::vector<std::int16_t> samples;  ///< interleaved

    std::size_t frames() const { return channels > 0 ? samples.size() / static_cast<std::size_t>(channels) : 0; }

    /// Null with `error` set when the file is missing, not 16-bit PCM WAV, or cut short.
    static std::optional<WavFile> Read(const std::string& path, std::string& error);
};

}  // namespace engine

#pragma once

#include <cstdint>
#include <cstdio>
#include <string>

namespace engine {

/// Writes a 16-bit PCM WAV file as samples arrive, atomically: everything goes to a temporary
/// file beside the target, which Commit completes (sizes in the header, flushed to disk) and
/// renames over the target. Until then an existing file at the target is left as it was; a run
/// that dies leaves only the temporary file.
class WavWriter {
public:
    WavWriter() = default;
    ~WavWriter();  ///< an uncommitted file is discarded
    WavWriter(const WavWriter&) = delete;
    WavWriter& operator=(const WavWriter&) = delete;

    /// Starts the temporary file; false with `error` set when it cannot be created.
    bool Open(const std::string& path, int sampleRate, int channels, std::string& error);
    /// `frames` sample frames of `channels()` interleaved samples each.
    bool Append(const std::int16_t* samples, std::size_t frames);
    /// Finishes the file at the target path; false with `error` set when it could not be written.
    bool Commit(std::string& error);
    void Discard();

    bool isOpen() const { return file_ != nullptr; }
    std::uint64_t frames() const { return frames_; }
    int channels() const { return channels_; }
    int sampleRate() const { return sampleRate_; }
    const std::string& path() const { return path_; }

private:
    bool WriteHeader(std::uint32_t dataBytes);

    std::FILE* file_ = nullptr;
    std::string path_;
    std::string tempPath_;
    int sampleRate_ = 0;
    int channels_ = 0;
    std::uint64_t frames_ = 0;
    bool failed_ = false;
};

}  // namespace engine

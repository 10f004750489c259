/*
 * Streams samples to a temporary file and puts it in place of the target only once it is complete.
 * Open writes a provisional header, Append adds samples behind it, and Commit goes back to fill in
 * the real sizes before renaming. An open file_ marks a recording in progress; failed_ remembers a
 * failed Append until Commit reports it. Both Discard and Commit end the recording, after which
 * Open can start another.
 */
#include "engine/audio/WavWriter.h"

#include <bit>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <limits>
#include <system_error>

#include <unistd.h>

namespace engine {

namespace {

void putU16(unsigned char* at, std::uint16_t v) {
    at[0] = static_cast<unsigned char>(v & 0xff);
    at[1] = static_cast<unsigned char>(v >> 8);
}

void putU32(unsigned char* at, std::uint32_t v) {
    for (int i = 0; i < 4; ++i) at[i] = static_cast<unsigned char>((v >> (8 * i)) & 0xff);
}

constexpr std::size_t kHeaderBytes = 44;
// The RIFF sizes are 32-bit; past this the file would be unreadable.
constexpr std::uint64_t kMaxDataBytes = std::numeric_limits<std::uint32_t>::max() - kHeaderBytes;

}  // namespace

WavWriter::~WavWriter() { Discard(); }

bool WavWriter::Open(const std::string& path, int sampleRate, int channels, std::string& error) {
    // An uncommitted recording is dropped before the arguments are checked, so even a refused Open
    // ends it.
    Discard();
    if (path.empty()) {
        error = "no file name given for the recording";
        return false;
    }
    if (sampleRate <= 0 || channels < 1 || channels > 2) {
        error = "a recording needs a positive rate and 1 or 2 channels";
        return false;
    }
    path_ = path;
    // The process id keeps two processes recording to one target apart. Staying in the target's
    // directory lets the rename replace the file without copying across file systems.
    tempPath_ = path + ".tmp-" + std::to_string(::getpid());
    file_ = std::fopen(tempPath_.c_str(), "wb");
    if (!file_) {
        error = "cannot write " + tempPath_ + ": " + std::strerror(errno);
        return false;
    }
    sampleRate_ = sampleRate;
    channels_ = channels;
    frames_ = 0;
    failed_ = false;
    // Takes up the first 44 bytes so that samples start right behind them; Commit overwrites these
    // with the final sizes.
    if (!WriteHeader(0)) {
        error = "cannot write " + tempPath_ + ": " + std::strerror(errno);
        Discard();
        return false;
    }
    return true;
}

bool WavWriter::WriteHeader(std::uint32_t dataBytes) {
    unsigned char h[kHeaderBytes];
    std::memcpy(h, "RIFF", 4);
    // The RIFF size leaves out its own first 8 bytes, so the 44-byte header counts as 36: 1000
    // data bytes give 1036 in a file of 1044.
    putU32(h + 4, static_cast<std::uint32_t>(36 + dataBytes));
    std::memcpy(h + 8, "WAVEfmt ", 8);
    putU32(h + 16, 16);  // fmt chunk size
    putU16(h + 20, 1);   // PCM
    putU16(h + 22, static_cast<std::uint16_t>(channels_));
    putU32(h + 24, static_cast<std::uint32_t>(sampleRate_));
    putU32(h + 28, static_cast<std::uint32_t>(sampleRate_ * channels_ * 2));  // bytes per second
    putU16(h + 32, static_cast<std::uint16_t>(channels_ * 2));                 // bytes per frame
    putU16(h + 34, 16);
    std::memcpy(h + 36, "data", 4);
    putU32(h + 40, dataBytes);
    return std::fseek(file_, 0, SEEK_SET) == 0 && std::fwrite(h, 1, kHeaderBytes, file_) == kHeaderBytes;
}

bool WavWriter::Append(const std::int16_t* samples, std::size_t frames) {
    if (!file_ || failed_) return false;
    const std::size_t count = frames * static_cast<std::size_t>(channels_);
    // Checked before writing, so the byte count still fits 32 bits when Commit narrows it. In
    // stereo, at 4 bytes a frame, the limit is 1073741812 frames.
    if ((frames_ + frames) * channels_ * 2 > kMaxDataBytes) {
        failed_ = true;
        return false;
    }
    // WAV is little-endian; so is every machine we build for, so the samples go out as they are.
    static_assert(std::endian::native == std::endian::little, "WAV samples are written in native order");
    if (std::fwrite(samples, sizeof(std::int16_t), count, file_) != count) {
        // A short write may leave part of the block in the file without frames_ counting it, so
        // the failure sticks: later Appends are refused and Commit discards the recording.
        failed_ = true;
        return false;
    }
    frames_ += frames;
    return true;
}

bool WavWriter::Commit(std::string& error) {
    if (!file_) {
        error = "no recording is open";
        return false;
    }
    if (failed_) {
        error = "writing " + tempPath_ + " failed (disk full, or the recording passed 4 GB); " + path_ +
                " is left as it was";
        Discard();
        return false;
    }
    const auto dataBytes = static_cast<std::uint32_t>(frames_ * channels_ * 2);
    // fflush hands the C library's buffer to the system and fsync sends it to disk. Both come
    // before the rename, so the target's name does not move to data that is still unwritten.
    if (!WriteHeader(dataBytes) || std::fflush(file_) != 0 || ::fsync(::fileno(file_)) != 0) {
        // The message is built before Discard, whose own file calls may change errno.
        error = "cannot finish " + tempPath_ + ": " + std::strerror(errno);
        Discard();
        return false;
    }
    std::fclose(file_);
    // Cleared so that a later Discard, including the destructor's, neither closes the file twice
    // nor tries to remove it.
    file_ = nullptr;
    std::error_code ec;
    std::filesystem::rename(tempPath_, path_, ec);
    if (ec) {
        error = "cannot move the recording to " + path_ + ": " + ec.message();
        std::filesystem::remove(tempPath_, ec);
        return false;
    }
    return true;
}

void WavWriter::Discard() {
    if (!file_) return;
    std::fclose(file_);
    file_ = nullptr;
    std::error_code ec;
    std::filesystem::remove(tempPath_, ec);
}

}  // namespace engine

/*
 * Loads a whole file into memory, checks its RIFF envelope, then walks the chunks until it meets
 * the sample data. The format chunk has to come first, because the data is checked against its
 * channel count. Chunks of other kinds are stepped over, and reading ends at the first data chunk.
 */
#include "engine/audio/WavFile.h"

#include <cstring>
#include <fstream>
#include <iterator>

namespace engine {

namespace {

// Builds the value lowest byte first, whatever the host's order. The casts come before the shifts
// because a byte promoted to int could be shifted into the sign bit.
std::uint32_t u32(const unsigned char* p) {
    return static_cast<std::uint32_t>(p[0]) | (static_cast<std::uint32_t>(p[1]) << 8) |
           (static_cast<std::uint32_t>(p[2]) << 16) | (static_cast<std::uint32_t>(p[3]) << 24);
}

std::uint16_t u16(const unsigned char* p) {
    return static_cast<std::uint16_t>(p[0] | (p[1] << 8));
}

}  // namespace

std::optional<WavFile> WavFile::Read(const std::string& path, std::string& error) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        error = "cannot open " + path;
        return std::nullopt;
    }
    const std::vector<unsigned char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // The length test comes first so that both comparisons stay inside the buffer.
    if (bytes.size() < 12 || std::memcmp(bytes.data(), "RIFF", 4) != 0 || std::memcmp(bytes.data() + 8, "WAVE", 4) != 0) {
        error = path + " is not a WAV file";
        return std::nullopt;
    }
    if (u32(bytes.data() + 4) + 8 != bytes.size()) {
        error = path + ": the RIFF size does not match the file size";
        return std::nullopt;
    }
    WavFile wav;
    bool haveFormat = false;
    std::size_t at = 12;
    while (at + 8 <= bytes.size()) {
        const unsigned char* chunk = bytes.data() + at;
        const std::uint32_t size = u32(chunk + 4);
        if (at + 8 + size > bytes.size()) {
            error = path + ": a chunk runs past the end of the file";
            return std::nullopt;
        }
        // The furthest field read ends 24 bytes into the chunk: 8 of chunk header and 16 of
        // content. A shorter format chunk is passed over like an unknown one.
        if (std::memcmp(chunk, "fmt ", 4) == 0 && size >= 16) {
            if (u16(chunk + 8) != 1 || u16(chunk + 22) != 16) {
                error = path + " is not 16-bit PCM";
                return std::nullopt;
            }
            wav.channels = u16(chunk + 10);
            wav.sampleRate = static_cast<int>(u32(chunk + 12));
            // Also keeps a zero channel count from reaching the modulo in the data branch.
            haveFormat = wav.channels > 0 && wav.sampleRate > 0;
        } else if (std::memcmp(chunk, "data", 4) == 0) {
            if (!haveFormat) {
                error = path + ": data before a usable format chunk";
                return std::nullopt;
            }
            if (size % (2u * static_cast<unsigned>(wav.channels)) != 0) {
                error = path + ": the data is not a whole number of sample frames";
                return std::nullopt;
            }
            wav.samples.resize(size / 2);
            std::memcpy(wav.samples.data(), chunk + 8, size);
            return wav;
        }
        // Chunks are padded to an even length and the size field leaves the pad byte out: a size
        // of 5 advances by 14.
        at += 8 + size + (size & 1);
    }
    error = path + " has no data chunk";
    return std::nullopt;
}

}  // namespace engine

#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace engine {

/// SHA-256 (FIPS 180-4), for identifiers only: one-way, not a password hash.
class Sha256 {
public:
    using Digest = std::array<std::uint8_t, 32>;

    void Update(const void* data, std::size_t size);
    void Update(std::string_view data) { Update(data.data(), data.size()); }
    /// The digest of everything given to Update; the object starts over afterwards.
    Digest Finish();

    static std::string ToHex(const Digest& digest); ///< 64 lowercase hex digits
    static std::string Hex(std::string_view data);  ///< ToHex of the digest of `data`

private:
    void Compress(const std::uint8_t* block);
    void Reset();

    std::array<std::uint32_t, 8> state_ = kInitial;
    std::array<std::uint8_t, 64> buffer_{};
    std::size_t buffered_ = 0;
    std::uint64_t length_ = 0; ///< bytes hashed so far

    static constexpr std::array<std::uint32_t, 8> kInitial = {0x6a09e667, 0xbb67ae85, 0x3c6ef372, 0xa54ff53a,
                                                              0x510e527f, 0x9b05688c, 0x1f83d9ab, 0x5be0cd19};
};

} // namespace engine

#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace engine {

/// A font's looked-up numbers (glyph of a character, advance of a glyph, kerning of a pair) by key,
/// in a table of fixed size made when the font loads. Text is measured every frame, and a clock
/// shows characters and pairs it has not shown before for its first minute and a half: a hash map
/// allocated a node for each of those in the middle of a frame. Open addressing in storage that
/// never grows allocates nothing; a full table still answers, by asking the font each time.
class FontMetricCache {
public:
    explicit FontMetricCache(std::size_t slots) : slots_(RoundUp(slots)) {}

    template <class Compute>
    int Get(uint64_t key, Compute&& compute) {
        const std::size_t mask = slots_.size() - 1;
        std::size_t at = Mix(key) & mask;
        for (std::size_t probe = 0; probe < kMaxProbes; ++probe, at = (at + 1) & mask) {
            Slot& s = slots_[at];
            if (s.used && s.key == key) return s.value;
            if (!s.used) {
                s = Slot{key, compute(), true};
                return s.value;
            }
        }
        return compute();
    }

private:
    static constexpr std::size_t kMaxProbes = 32;

    struct Slot {
        uint64_t key = 0;
        int value = 0;
        bool used = false;
    };

    static std::size_t RoundUp(std::size_t n) {
        std::size_t size = 16;
        while (size < n) size *= 2;
        return size;
    }
    static std::size_t Mix(uint64_t key) {
        key ^= key >> 33;
        key *= 0xff51afd7ed558ccdULL;
        key ^= key >> 33;
        return static_cast<std::size_t>(key);
    }

    std::vector<Slot> slots_;
};

}  // namespace engine

#include "content/sounds/MenuMusic.h"

#include "content/sounds/SoundKit.h"

#include "engine/audio/Biquad.h"
#include "engine/audio/SampleOps.h"

#include <algorithm>
#include <map>
#include <tuple>

namespace {

using engine::SampleOps;

constexpr float kBeat = 60.0f / MenuMusic::kBeatsPerMinute;  ///< s
constexpr float kPeak = -9.0f;  ///< dBFS; music sits under the effects

struct Hit {
    float beat;
    int midi;
    float level;
};

// Each distinct note is synthesised once and mixed wherever it is played.
class NoteCache {
public:
    const std::vector<float>& EPiano(int midi, float seconds) {
        return Get({midi, seconds, 0}, [&] {
            return SoundKit::EPiano(SoundKit::Note(midi), seconds, seconds * 0.35f, MenuMusic::kRate);
        });
    }
    /// The first `seconds` of a `noteSeconds` EPiano note: a shorter touch of the same key.
    const std::vector<float>& Short(int midi, float noteSeconds, float seconds) {
        return Get({midi, seconds, 1}, [&] {
            const auto& full = EPiano(midi, noteSeconds);
            const auto n = std::min(full.size(), static_cast<std::size_t>(seconds * MenuMusic::kRate));
            return std::vector<float>(full.begin(), full.begin() + static_cast<long>(n));
        });
    }
    const std::vector<float>& Bass(int midi, float seconds) {
        return Get({midi, seconds, 2}, [&] {
            return SoundKit::Struck(SoundKit::Note(midi), seconds, 0.01f, seconds * 0.4f,
                                    {{1.0f, 1.0f, 1.0f}, {2.0f, 0.35f, 0.6f}, {3.0f, 0.08f, 0.4f}}, MenuMusic::kRate);
        });
    }
    const std::vector<float>& Bell(int midi, float seconds) {
        return Get({midi, seconds, 3}, [&] {
            return SoundKit::Struck(SoundKit::Note(midi), seconds, 0.003f, seconds * 0.3f,
                                    {{1.0f, 1.0f, 1.0f}, {2.0f, 0.2f, 0.4f}, {3.0f, 0.05f, 0.25f}}, MenuMusic::kRate);
        });
    }

private:
    using Key = std::tuple<int, float, int>;  // note, length, voice

    template <class Make>
    const std::vector<float>& Get(const Key& key, Make make) {
        if (auto it = notes_.find(key); it != notes_.end()) return it->second;
        std::vector<float> note = make();
        // A note cut while it still rings clicks: every note dies away over its last 0.25 s.
        SampleOps::FadeEdges(note, MenuMusic::kRate, 0.0f, 0.25f);
        return notes_.emplace(key, std::move(note)).first->second;
    }

    std::map<Key, std::vector<float>> notes_;
};

long beatSample(float beat) { return static_cast<long>(beat * kBeat * MenuMusic::kRate); }

}  // namespace

std::shared_ptr<engine::AudioClip> MenuMusic::Make() {
    const float beats = kBars * 4.0f;
    // Whole samples per beat at these settings (0.75 s × 22050), so the loop is exact.
    std::vector<float> mix(static_cast<std::size_t>(beatSample(beats)), 0.0f);
    NoteCache cache;

    // Cmaj7 – Am7 – Fmaj7 – G6, close voicings around middle C.
    const int chords[kBars][4] = {{60, 64, 67, 71}, {57, 60, 64, 67}, {53, 57, 60, 64}, {55, 59, 62, 64}};
    const int roots[kBars] = {36, 33, 29, 31};
    for (int bar = 0; bar < kBars; ++bar) {
        const float downbeat = bar * 4.0f;
        for (int v = 0; v < 4; ++v) {
            // A gentle roll: each voice a few milliseconds after the one below.
            const float roll = v * 0.02f;
            SampleOps::AddWrapped(mix, cache.EPiano(chords[bar][v], 3.0f), beatSample(downbeat + roll), 0.22f);
            SampleOps::AddWrapped(mix, cache.Short(chords[bar][v], 3.0f, 1.5f), beatSample(downbeat + 2.5f + roll), 0.1f);
        }
        SampleOps::AddWrapped(mix, cache.Bass(roots[bar], 2.4f), beatSample(downbeat), 0.5f);
        SampleOps::AddWrapped(mix, cache.Bass(roots[bar] + 7, 1.2f), beatSample(downbeat + 3.0f), 0.3f);
    }
    // A sparse pentatonic line over the changes.
    const Hit melody[] = {{0.0f, 76, 1.0f},  {1.5f, 79, 0.7f},  {3.0f, 81, 0.6f},  {4.0f, 79, 0.9f},
                          {5.5f, 76, 0.6f},  {7.0f, 72, 0.5f},  {8.0f, 74, 0.9f},  {9.5f, 76, 0.7f},
                          {11.0f, 69, 0.5f}, {12.0f, 71, 0.8f}, {13.5f, 74, 0.7f}, {15.0f, 67, 0.5f}};
    for (const Hit& hit : melody) SampleOps::AddWrapped(mix, cache.Bell(hit.midi, 1.6f), beatSample(hit.beat), 0.16f * hit.level);

    // Roll off the top as a ring, so the loop stays seamless.
    engine::Biquad::LowPass(4500.0f, 0.7f, kRate).ProcessLoop(mix);
    // Within 10 ms of the downbeat: not heard as late, and the first play starts cleanly.
    SampleOps::RotateToZeroCrossing(mix, kRate / 100);
    SampleOps::Normalise(mix, kPeak);
    return std::make_shared<engine::AudioClip>("MenuMusic", std::move(mix), kRate);
}

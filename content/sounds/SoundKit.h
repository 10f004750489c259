#pragma once

#include <cstdint>
#include <initializer_list>
#include <vector>

// The building blocks the game's sound recipes share: struck tones, glides, filtered noise
// bursts and an electric-piano voice. All produce mono float samples at the rate given; levels
// are relative (the recipes normalise the finished clip).
class SoundKit {
public:
    static constexpr int kRate = 44100;  ///< Hz, effects and engine loops

    /// One partial of a struck tone: frequency ratio to the note, level, and how long it rings
    /// relative to the note's decay (bright partials die first, as on a real bell).
    struct Partial {
        float ratio;
        float level;
        float decayScale;
    };

    /// 0 → 1 over `attack` s (smooth), then exponential decay with time constant `decay` s.
    static float Percussive(float t, float attack, float decay);

    /// A struck tone of `seconds` at `hz` made of `partials`; sines by rotation, so it is cheap.
    static std::vector<float> Struck(float hz, float seconds, float attack, float decay,
                                     std::initializer_list<Partial> partials, int rate = kRate);
    /// A sine whose pitch moves exponentially from `fromHz` to `toHz` over the clip.
    static std::vector<float> Glide(float fromHz, float toHz, float seconds, float attack, float decay,
                                    int rate = kRate);
    /// Noise through a band-pass at `hz` (quality `q`), shaped by Percussive.
    static std::vector<float> NoiseBurst(std::uint32_t seed, float hz, float q, float seconds, float attack,
                                         float decay, int rate = kRate);
    /// A soft electric piano (two-operator FM; the brightness fades faster than the note).
    static std::vector<float> EPiano(float hz, float seconds, float decay, int rate);
    /// Equal temperament: 69 = A4 = 440 Hz.
    static float Note(int midi);
};

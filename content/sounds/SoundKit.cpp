#include "content/sounds/SoundKit.h"

#include "engine/audio/Biquad.h"
#include "engine/audio/Noise.h"
#include "engine/audio/SineTable.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace {

std::size_t count(float seconds, int rate) {
    return static_cast<std::size_t>(std::max(0.0f, seconds) * static_cast<float>(rate));
}

// Percussive() sample by sample without an exp per sample: a smooth rise, then a fixed ratio.
class PercussiveRamp {
public:
    PercussiveRamp(float attack, float decay, int rate)
        : attackSamples_(static_cast<int>(attack * static_cast<float>(rate))),
          fall_(std::exp(-1.0 / (static_cast<double>(decay) * rate))) {}
    float Next() {
        if (i_ < attackSamples_) {
            const float x = static_cast<float>(i_++) / static_cast<float>(attackSamples_);
            return x * x * (3.0f - 2.0f * x);
        }
        const auto v = static_cast<float>(level_);
        level_ *= fall_;
        return v;
    }

private:
    int attackSamples_;
    int i_ = 0;
    double fall_;
    double level_ = 1.0;
};

}  // namespace

float SoundKit::Percussive(float t, float attack, float decay) {
    if (t < attack) {
        const float x = t / attack;
        return x * x * (3.0f - 2.0f * x);
    }
    return std::exp(-(t - attack) / decay);
}

std::vector<float> SoundKit::Struck(float hz, float seconds, float attack, float decay,
                                    std::initializer_list<Partial> partials, int rate) {
    std::vector<float> out(count(seconds, rate), 0.0f);
    // Each partial is a phasor turned a fixed angle per sample, its decay folded into its length.
    // The partials turn side by side in one pass: their sums are independent, so the processor
    // overlaps them, and the rotation is written out (std::complex's multiply checks for
    // infinities every time).
    constexpr std::size_t kMaxPartials = 8;
    double c[kMaxPartials], s[kMaxPartials], re[kMaxPartials], im[kMaxPartials];
    float level[kMaxPartials];
    std::size_t used = 0;
    for (const Partial& p : partials) {
        const double f = hz * p.ratio;
        if (f >= rate * 0.45 || used == kMaxPartials) continue;  // above what the rate can carry: it would alias
        const double w = 2.0 * std::numbers::pi * f / rate;
        const double fall = std::exp(-1.0 / (decay * p.decayScale * rate));
        c[used] = fall * std::cos(w);
        s[used] = fall * std::sin(w);
        re[used] = 1.0;
        im[used] = 0.0;
        level[used] = p.level;
        ++used;
    }
    const auto attackSamples = std::min(out.size(), static_cast<std::size_t>(attack * rate));
    for (std::size_t i = 0; i < out.size(); ++i) {
        float sum = 0.0f;
        for (std::size_t k = 0; k < used; ++k) {
            sum += static_cast<float>(im[k]) * level[k];
            const double nextRe = re[k] * c[k] - im[k] * s[k];
            im[k] = re[k] * s[k] + im[k] * c[k];
            re[k] = nextRe;
        }
        if (i < attackSamples) {
            const float x = static_cast<float>(i) / static_cast<float>(attackSamples);
            sum *= x * x * (3.0f - 2.0f * x);
        }
        out[i] = sum;
    }
    return out;
}

std::vector<float> SoundKit::Glide(float fromHz, float toHz, float seconds, float attack, float decay, int rate) {
    std::vector<float> out(count(seconds, rate));
    PercussiveRamp env(attack, decay, rate);
    double phase = 0.0, hz = fromHz;
    // An exponential glide is a constant ratio per sample.
    const double step = std::exp(std::log(static_cast<double>(toHz) / fromHz) / std::max<std::size_t>(1, out.size()));
    for (float& s : out) {
        phase += hz / rate;
        hz *= step;
        s = engine::SineTable::Sin(phase) * env.Next();
    }
    return out;
}

std::vector<float> SoundKit::NoiseBurst(std::uint32_t seed, float hz, float q, float seconds, float attack,
                                        float decay, int rate) {
    std::vector<float> out(count(seconds, rate));
    engine::Noise noise(seed);
    auto filter = engine::Biquad::BandPass(hz, q, rate);
    PercussiveRamp env(attack, decay, rate);
    for (float& s : out) s = filter.Process(noise.Next()) * env.Next();
    return out;
}

std::vector<float> SoundKit::EPiano(float hz, float seconds, float decay, int rate) {
    std::vector<float> out(count(seconds, rate));
    // Modulator at the note's own frequency: harmonic overtones, a warm tine-like tone.
    const double w = 2.0 * std::numbers::pi * hz / rate;
    const double c = std::cos(w), sn = std::sin(w);
    double re = 1.0, im = 0.0;
    PercussiveRamp amp(0.004f, decay, rate);
    // The brightness (modulation index, in cycles) fades four times faster than the note.
    double index = 1.2 / (2.0 * std::numbers::pi);
    const double indexFall = std::exp(-4.0 / (decay * rate));
    double carrier = 0.0;
    const double carrierStep = hz / static_cast<double>(rate);
    for (float& s : out) {
        s = engine::SineTable::Sin(carrier + index * im) * amp.Next();
        carrier += carrierStep;
        const double nextRe = re * c - im * sn;
        im = re * sn + im * c;
        re = nextRe;
        index *= indexFall;
    }
    return out;
}

float SoundKit::Note(int midi) { return 440.0f * std::pow(2.0f, (midi - 69) / 12.0f); }

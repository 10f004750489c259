#include "content/sounds/EngineLoop.h"

#include "engine/audio/Biquad.h"
#include "engine/audio/Noise.h"
#include "engine/audio/SampleOps.h"
#include "engine/audio/SineTable.h"

#include <algorithm>
#include <cmath>

std::vector<float> EngineLoop::Render(int rate) const {
    const auto n = static_cast<std::size_t>(kSeconds * rate);
    const int cycles = static_cast<int>(firingHz * kSeconds);

    // One cycle of the harmonic waveform in a table, read by phase: the cost is one lookup a
    // sample however many harmonics there are.
    constexpr int kTable = 2048;
    std::vector<float> wave(kTable + 1, 0.0f);
    // Harmonics well past the low-pass, so it (not a missing harmonic) shapes the top: a hard
    // edge in the spectrum sounds like a buzzer.
    const int harmonics = std::min(kTable / 2 - 1, static_cast<int>(lowPassHz * 1.5f / static_cast<float>(firingHz)));
    for (int h = 1; h <= harmonics; ++h) {
        const float level = (1.0f / std::pow(static_cast<float>(h), rolloff)) * (h % 2 ? 1.0f + oddBoost : 1.0f);
        // Fixed, uneven phases: a sum of aligned sines is a spike, not an engine.
        const double phase0 = std::fmod(h * 0.618034 + h * h * 0.1, 1.0);
        for (int i = 0; i <= kTable; ++i)
            wave[i] += level * engine::SineTable::Sin(static_cast<double>(h) * i / kTable + phase0);
    }

    // The firing pulse shapes over one cycle, tabled for the same reason.
    std::vector<float> pulseTable(kTable + 1), tickTable(kTable + 1);
    for (int i = 0; i <= kTable; ++i) {
        const float frac = static_cast<float>(i) / kTable;
        pulseTable[i] = std::exp(-frac * 6.0f);
        tickTable[i] = std::exp(-frac * 30.0f);
    }

    engine::Noise noise(seed);
    std::vector<float> cycleLevel(static_cast<std::size_t>(cycles));
    for (float& level : cycleLevel) level = 1.0f + jitter * noise.Next();

    std::vector<float> rasp(n), clatter(n);
    for (std::size_t i = 0; i < n; ++i) rasp[i] = noise.Next();
    for (std::size_t i = 0; i < n; ++i) clatter[i] = noise.Next();
    if (raspLevel > 0.0f) engine::Biquad::BandPass(raspHz, 1.2f, rate).ProcessLoop(rasp);
    if (clatterLevel > 0.0f) engine::Biquad::HighPass(2500.0f, 0.7f, rate).ProcessLoop(clatter);

    std::vector<float> out(n);
    for (std::size_t i = 0; i < n; ++i) {
        const double phase = static_cast<double>(i) * firingHz / rate;
        const auto k = static_cast<std::size_t>(phase);
        const float frac = static_cast<float>(phase - static_cast<double>(k));
        // The level glides from this firing's to the next one's, wrapping at the loop's end.
        const float level = cycleLevel[k % cycles] + (cycleLevel[(k + 1) % cycles] - cycleLevel[k % cycles]) * frac;
        const float x = static_cast<float>(frac * kTable);
        const int j = static_cast<int>(x);
        const float body = wave[j] + (wave[j + 1] - wave[j]) * (x - static_cast<float>(j));
        const float pulse = pulseTable[j];
        const float tick = tickTable[j];
        out[i] = body * level + halfOrder * engine::SineTable::Sin(phase * 0.5) + raspLevel * rasp[i] * pulse * level +
                 clatterLevel * clatter[i] * tick * level;
    }
    engine::Biquad::LowPass(lowPassHz, 0.6f, rate).ProcessLoop(out);
    // Remove any offset: a loop with DC thumps when it starts and stops.
    double mean = 0.0;
    for (float s : out) mean += s;
    mean /= static_cast<double>(n);
    for (float& s : out) s -= static_cast<float>(mean);
    engine::SampleOps::RotateToZeroCrossing(out, static_cast<std::size_t>(rate / firingHz));
    return out;
}

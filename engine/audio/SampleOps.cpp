/*
 * Post-processing for clips held as vectors of float samples, plus two ways to mix one clip into
 * another. The functions edit the caller's buffer in place and keep no state between calls.
 */
#include "engine/audio/SampleOps.h"

#include <algorithm>
#include <cmath>

namespace engine {

float SampleOps::Peak(const std::vector<float>& samples) {
    float peak = 0.0f;
    for (float s : samples) peak = std::max(peak, std::fabs(s));
    return peak;
}

void SampleOps::Normalise(std::vector<float>& samples, float peakDbfs) {
    // A peak of 0.354 with a target of -3 dBFS gives 0.708 / 0.354, a gain of about 2. Silence has
    // to leave early, since the gain divides by the peak.
    const float peak = Peak(samples);
    if (peak <= 0.0f) return;
    const float gain = std::pow(10.0f, peakDbfs / 20.0f) / peak;
    for (float& s : samples) s *= gain;
}

void SampleOps::FadeEdges(std::vector<float>& samples, int rate, float inSeconds, float outSeconds) {
    const long n = static_cast<long>(samples.size());
    // Capping at n keeps the indices inside a clip shorter than its fade. The two fades may then
    // overlap, and the shared samples are scaled by both.
    const long in = std::min(n, static_cast<long>(inSeconds * rate));
    const long out = std::min(n, static_cast<long>(outSeconds * rate));
    for (long i = 0; i < in; ++i) samples[i] *= static_cast<float>(i) / in;
    for (long i = 0; i < out; ++i) samples[n - 1 - i] *= static_cast<float>(i) / out;
}

void SampleOps::RotateToZeroCrossing(std::vector<float>& loop, std::size_t searchSamples) {
    const std::size_t n = loop.size();
    if (n < 2) return;
    std::size_t best = 0;
    float bestLevel = std::fabs(loop[0]);
    for (std::size_t i = 0; i < std::min(searchSamples, n); ++i) {
        // Adding n before subtracting 1 keeps the unsigned index from wrapping below zero; sample
        // 0 is compared with the last one, its neighbour across the loop's seam.
        const float before = loop[(i + n - 1) % n];
        const bool crossing = (before < 0.0f) != (loop[i] < 0.0f) || loop[i] == 0.0f;
        if (crossing && std::fabs(loop[i]) < bestLevel) {
            best = i;
            bestLevel = std::fabs(loop[i]);
        }
    }
    std::rotate(loop.begin(), loop.begin() + static_cast<long>(best), loop.end());
}

void SampleOps::AddWrapped(std::vector<float>& mix, const std::vector<float>& sound, long at, float gain) {
    const long n = static_cast<long>(mix.size());
    if (n == 0) return;
    // The remainder of a negative position is negative in C++, hence the second step: at = -3 with
    // n = 10 gives -3, then 7.
    long j = ((at % n) + n) % n;
    for (float s : sound) {
        mix[j] += s * gain;
        if (++j == n) j = 0;
    }
}

void SampleOps::Add(std::vector<float>& mix, const std::vector<float>& sound, long at, float gain) {
    if (at < 0) at = 0;
    const auto end = static_cast<std::size_t>(at) + sound.size();
    if (mix.size() < end) mix.resize(end, 0.0f);
    for (std::size_t i = 0; i < sound.size(); ++i) mix[static_cast<std::size_t>(at) + i] += sound[i] * gain;
}

}  // namespace engine

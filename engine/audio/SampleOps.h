#pragma once

#include <cstddef>
#include <vector>

namespace engine {

/// Finishing steps for synthesised clips.
class SampleOps {
public:
    /// Scales so the loudest sample sits at `peakDbfs` (e.g. −3 = 0.708). Silence stays silent.
    static void Normalise(std::vector<float>& samples, float peakDbfs);
    static float Peak(const std::vector<float>& samples);
    /// Linear fade over the first `inSeconds` and the last `outSeconds`, so a one-shot starts
    /// and ends at zero without a click.
    static void FadeEdges(std::vector<float>& samples, int rate, float inSeconds, float outSeconds);
    /// Turns a loop so it begins where it crosses zero (the quietest crossing among the first
    /// `searchSamples`): a loop started from silence then starts without a click. The loop's
    /// content and seam are unchanged.
    static void RotateToZeroCrossing(std::vector<float>& loop, std::size_t searchSamples);
    /// Adds `sound` into `mix` from sample `at` on; what runs past the end wraps to the start
    /// (a loop's notes ring into its next lap).
    static void AddWrapped(std::vector<float>& mix, const std::vector<float>& sound, long at, float gain = 1.0f);
    /// Adds `sound` into `mix` from `at` on, growing `mix` when it is too short.
    static void Add(std::vector<float>& mix, const std::vector<float>& sound, long at, float gain = 1.0f);
};

}  // namespace engine

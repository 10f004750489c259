#pragma once

#include <vector>

namespace engine {

/// A second-order filter section (the usual cookbook low-pass, high-pass and band-pass), for
/// shaping synthesised clips.
class Biquad {
public:
    /// `hz` cut-off or centre, `q` resonance (0.707 = flat), `rate` samples per second.
    static Biquad LowPass(float hz, float q, int rate);
    static Biquad HighPass(float hz, float q, int rate);
    static Biquad BandPass(float hz, float q, int rate);  ///< 0 dB at the centre

    float Process(float x);
    void Process(std::vector<float>& samples);
    /// Filters a loop as if it repeated forever: a first lap settles the filter on the loop's own
    /// end, the second is kept, so the result joins its start without a click.
    void ProcessLoop(std::vector<float>& samples);
    void Reset();

private:
    Biquad(double b0, double b1, double b2, double a1, double a2);

    double b0_, b1_, b2_, a1_, a2_;
    double x1_ = 0, x2_ = 0, y1_ = 0, y2_ = 0;
};

}  // namespace engine

/*
 * Computes normalised filter coefficients and runs samples through them. The factories turn
 * frequency and resonance into coefficients through shape(), dividing by a0 so Process needs no
 * division. The last two inputs and outputs carry over between calls until Reset.
 */
#include "engine/audio/Biquad.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace engine {

namespace {

struct Shape {
    double cosw, alpha;
};

Shape shape(float hz, float q, int rate) {
    // Keep the corner below Nyquist and the resonance finite, whatever a recipe asks for.
    const double f = std::clamp(static_cast<double>(hz), 1.0, rate * 0.49);
    const double w = 2.0 * std::numbers::pi * f / rate;
    return {std::cos(w), std::sin(w) / (2.0 * std::max(0.05, static_cast<double>(q)))};
}

}  // namespace

Biquad::Biquad(double b0, double b1, double b2, double a1, double a2)
    : b0_(b0), b1_(b1), b2_(b2), a1_(a1), a2_(a2) {}

Biquad Biquad::LowPass(float hz, float q, int rate) {
    const auto [c, a] = shape(hz, q, rate);
    const double a0 = 1 + a;
    // At a quarter of the rate with q = 1, c is about 0 and a is 0.5, giving b = 1/3, 2/3, 1/3 and
    // a2 = 1/3: a constant input keeps gain 1.
    return Biquad((1 - c) / 2 / a0, (1 - c) / a0, (1 - c) / 2 / a0, -2 * c / a0, (1 - a) / a0);
}

Biquad Biquad::HighPass(float hz, float q, int rate) {
    const auto [c, a] = shape(hz, q, rate);
    const double a0 = 1 + a;
    return Biquad((1 + c) / 2 / a0, -(1 + c) / a0, (1 + c) / 2 / a0, -2 * c / a0, (1 - a) / a0);
}

Biquad Biquad::BandPass(float hz, float q, int rate) {
    const auto [c, a] = shape(hz, q, rate);
    const double a0 = 1 + a;
    return Biquad(a / a0, 0.0, -a / a0, -2 * c / a0, (1 - a) / a0);
}

float Biquad::Process(float x) {
    const double y = b0_ * x + b1_ * x1_ + b2_ * x2_ - a1_ * y1_ - a2_ * y2_;
    // Older values shift first, or the previous sample would be lost.
    x2_ = x1_;
    x1_ = x;
    y2_ = y1_;
    y1_ = y;
    return static_cast<float>(y);
}

void Biquad::Process(std::vector<float>& samples) {
    for (float& s : samples) s = Process(s);
}

void Biquad::ProcessLoop(std::vector<float>& samples) {
    // Works on copies, so this lap changes only the filter's history.
    for (float s : samples) Process(s);
    Process(samples);
}

void Biquad::Reset() { x1_ = x2_ = y1_ = y2_ = 0; }

}  // namespace engine

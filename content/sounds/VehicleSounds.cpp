#include "content/sounds/VehicleSounds.h"

#include "content/sounds/EngineLoop.h"
#include "content/sounds/SoundKit.h"

#include "engine/audio/Biquad.h"
#include "engine/audio/Noise.h"
#include "engine/audio/SampleOps.h"
#include "engine/audio/SineTable.h"

#include <cmath>

namespace {

constexpr int kRate = SoundKit::kRate;
// The loops are dark (nothing above 4–5 kHz even before the game raises their pitch), so half
// the rate keeps all of them and halves the start-up cost.
constexpr int kLoopRate = 22050;  ///< Hz
constexpr float kEffectPeak = -3.0f;  ///< dBFS
constexpr float kLoopPeak = -4.0f;    ///< dBFS, the engine sits under the interface sounds

using engine::SampleOps;

std::shared_ptr<engine::AudioClip> clip(const char* name, std::vector<float> samples, float peakDbfs,
                                        int rate = kRate) {
    SampleOps::Normalise(samples, peakDbfs);
    return std::make_shared<engine::AudioClip>(name, std::move(samples), rate);
}

std::shared_ptr<engine::AudioClip> engineClip(const char* name, const EngineLoop& recipe) {
    return clip(name, recipe.Render(kLoopRate), kLoopPeak, kLoopRate);
}

// Slow body movement on the springs: a low rumble with two soft creaks; a loop like the engine.
std::vector<float> suspension() {
    const auto n = static_cast<std::size_t>(2.0f * kLoopRate);
    std::vector<float> out(n);
    engine::Noise noise(71);
    for (float& s : out) s = noise.Next();
    engine::Biquad::LowPass(90.0f, 0.9f, kLoopRate).ProcessLoop(out);
    for (float& s : out) s *= 6.0f;
    // A creak: a rubbing band of noise whose pitch bends, with a faint tonal squeak.
    for (const auto& [at, hz, seed] : {std::tuple{0.35f, 520.0f, 5u}, std::tuple{1.3f, 430.0f, 9u}}) {
        auto rub = SoundKit::NoiseBurst(seed, hz, 6.0f, 0.45f, 0.12f, 0.12f, kLoopRate);
        auto squeak = SoundKit::Glide(hz * 1.02f, hz * 0.9f, 0.45f, 0.15f, 0.12f, kLoopRate);
        for (std::size_t i = 0; i < rub.size(); ++i) rub[i] = rub[i] * 2.5f + squeak[i] * 0.12f;
        SampleOps::AddWrapped(out, rub, static_cast<long>(at * kLoopRate), 0.5f);
    }
    SampleOps::RotateToZeroCrossing(out, kLoopRate / 20);
    return out;
}

// Starter motor turning (uneven compression beats), then the engine catches and settles.
std::vector<float> ignition() {
    const float seconds = 1.6f;
    const auto n = static_cast<std::size_t>(seconds * kRate);
    std::vector<float> out(n);
    engine::Noise noise(23);
    auto whineBand = engine::Biquad::BandPass(900.0f, 2.0f, kRate);
    auto body = engine::Biquad::LowPass(700.0f, 0.7f, kRate);
    double crank = 0.0, motor = 0.0, fire = 0.0;
    float cranking = 0.0f, running = 0.0f;
    double revHz = 0.0;
    for (std::size_t i = 0; i < n; ++i) {
        // The envelopes move slowly: worked out every 32 samples (0.7 ms), not every sample.
        if (i % 32 == 0) {
            const float t = static_cast<float>(i) / kRate;
            cranking = t < 0.85f ? 1.0f : std::exp(-(t - 0.85f) / 0.06f);
            running = t < 0.8f ? 0.0f
                               : (1.0f - std::exp(-(t - 0.8f) / 0.05f)) *
                                     (t < 1.2f ? 1.0f : std::exp(-(t - 1.2f) / 0.5f) * 0.7f + 0.3f);
            // Revs flare when it catches, then drop to idle.
            revHz = 40.0 + 60.0 * std::exp(-std::max(0.0f, t - 0.9f) / 0.18f);
        }
        crank += 9.0 / kRate;  // Hz of compression strokes while turning over
        motor += 150.0 / kRate;
        fire += revHz / kRate;
        const float strokes = 0.55f + 0.45f * engine::SineTable::Sin(crank);
        const float starter = (0.5f * engine::SineTable::Sin(motor) + whineBand.Process(noise.Next()) * 1.2f) * strokes;
        float engineNote = 0.0f;
        if (running > 0.0f) {
            const float firePhase = static_cast<float>(fire - std::floor(fire));
            engineNote = (engine::SineTable::Sin(fire) + 0.5f * engine::SineTable::Sin(fire * 2.0) +
                          0.3f * engine::SineTable::Sin(fire * 3.0)) *
                         (0.6f + 0.4f * (1.0f - firePhase) * (1.0f - firePhase));
        }
        out[i] = body.Process(starter * cranking * 0.7f + engineNote * running);
    }
    SampleOps::FadeEdges(out, kRate, 0.01f, 0.2f);
    return out;
}

// The lever dropping into a gate: a damped knock with a metallic edge; each gear its own pitch.
std::vector<float> clunk(float knockHz, float edgeHz, std::uint32_t seed) {
    auto knock = SoundKit::Struck(knockHz, 0.18f, 0.001f, 0.035f, {{1.0f, 1.0f, 1.0f}, {2.3f, 0.3f, 0.5f}});
    auto edge = SoundKit::NoiseBurst(seed, edgeHz, 3.0f, 0.18f, 0.0005f, 0.012f);
    auto ring = SoundKit::Struck(edgeHz * 0.6f, 0.18f, 0.001f, 0.04f, {{1.0f, 1.0f, 1.0f}});
    for (std::size_t i = 0; i < knock.size(); ++i) knock[i] += edge[i] * 1.4f + ring[i] * 0.08f;
    engine::Biquad::LowPass(6000.0f, 0.7f, kRate).Process(knock);
    SampleOps::FadeEdges(knock, kRate, 0.0f, 0.03f);
    return knock;
}

std::vector<float> brakeSqueal() {
    const float seconds = 0.9f;
    const auto n = static_cast<std::size_t>(seconds * kRate);
    std::vector<float> out(n);
    double phase = 0.0;
    for (std::size_t i = 0; i < n; ++i) {
        const float t = static_cast<float>(i) / kRate;
        // A pad squeal wavers a little as the wheel slows.
        const double hz = 2150.0 + 40.0 * engine::SineTable::Sin(t * 6.5) - 150.0 * t;
        phase += hz / kRate;
        const float fade = t < 0.6f ? 1.0f : 1.0f - (t - 0.6f) / (seconds - 0.6f);
        const float env = std::min(1.0f, t / 0.08f) * fade * fade;
        out[i] = (engine::SineTable::Sin(phase) + 0.15f * engine::SineTable::Sin(phase * 2.0)) * env;
    }
    SampleOps::FadeEdges(out, kRate, 0.0f, 0.05f);
    return out;
}

// The sensor's source loops this tone and its manager gates the volume to make the beeps (and a
// steady tone for the nearest zone), so the 0.07 s must loop seamlessly and carry no fades:
// 130 whole cycles (about 1857 Hz) with a soft octave.
std::vector<float> sensorBeep() {
    constexpr int kCycles = 130;
    constexpr float kSeconds = 0.07f;
    const auto n = static_cast<std::size_t>(kSeconds * kRate + 0.5f);
    std::vector<float> out(n);
    for (std::size_t i = 0; i < n; ++i) {
        const double cycles = static_cast<double>(kCycles) * static_cast<double>(i) / static_cast<double>(n);
        out[i] = engine::SineTable::Sin(cycles) + 0.08f * engine::SineTable::Sin(2.0 * cycles);
    }
    return out;
}

// Two soft bell notes, a fifth apart, the second ringing out.
std::vector<float> parkChime() {
    const std::initializer_list<SoundKit::Partial> bell = {
        {1.0f, 1.0f, 1.0f}, {2.0f, 0.25f, 0.5f}, {3.01f, 0.08f, 0.3f}, {4.2f, 0.03f, 0.2f}};
    std::vector<float> out;
    SampleOps::Add(out, SoundKit::Struck(SoundKit::Note(81), 0.9f, 0.003f, 0.35f, bell), 0);  // A5
    SampleOps::Add(out, SoundKit::Struck(SoundKit::Note(88), 1.1f, 0.003f, 0.45f, bell),
                   static_cast<long>(0.16f * kRate));  // E6
    SampleOps::FadeEdges(out, kRate, 0.0f, 0.15f);
    return out;
}

}  // namespace

void VehicleSounds::AddTo(std::vector<std::shared_ptr<engine::AudioClip>>& clips) {
    EngineLoop small;  // a light four: higher firing note, smooth, a little intake
    small.firingHz = 56;
    small.rolloff = 1.3f;
    small.halfOrder = 0.15f;
    small.jitter = 0.06f;
    small.raspLevel = 0.25f;
    small.raspHz = 1100.0f;
    small.lowPassHz = 2200.0f;
    small.seed = 11;
    clips.push_back(engineClip("EngineSmallCar", small));

    EngineLoop sports;  // brighter harmonics, hollow odd orders and a raspy exhaust
    sports.firingHz = 64;
    sports.rolloff = 0.85f;
    sports.oddBoost = 0.6f;
    sports.halfOrder = 0.3f;
    sports.jitter = 0.12f;
    sports.raspLevel = 0.9f;
    sports.raspHz = 1800.0f;
    sports.lowPassHz = 4200.0f;
    sports.seed = 12;
    clips.push_back(engineClip("EngineSportsCar", sports));

    EngineLoop bus;  // a slow diesel: deep, uneven, with injector clatter
    bus.firingHz = 30;
    bus.rolloff = 1.0f;
    bus.halfOrder = 0.6f;
    bus.jitter = 0.18f;
    bus.raspLevel = 0.2f;
    bus.raspHz = 500.0f;
    bus.clatterLevel = 0.5f;
    bus.lowPassHz = 1400.0f;
    bus.seed = 13;
    clips.push_back(engineClip("EngineBus", bus));

    EngineLoop truck;  // heavier still: lower, darker, more rumble
    truck.firingHz = 26;
    truck.rolloff = 0.9f;
    truck.halfOrder = 0.8f;
    truck.jitter = 0.22f;
    truck.raspLevel = 0.25f;
    truck.raspHz = 400.0f;
    truck.clatterLevel = 0.6f;
    truck.lowPassHz = 1100.0f;
    truck.seed = 14;
    clips.push_back(engineClip("EngineTruck", truck));

    clips.push_back(clip("SuspensionCreak", suspension(), -6.0f, kLoopRate));
    clips.push_back(clip("Ignition", ignition(), kEffectPeak));
    clips.push_back(clip("GearD", clunk(150.0f, 2400.0f, 31), kEffectPeak));
    clips.push_back(clip("GearN", clunk(170.0f, 2000.0f, 32), kEffectPeak));
    clips.push_back(clip("GearR", clunk(135.0f, 2700.0f, 33), kEffectPeak));
    clips.push_back(clip("GearP", clunk(120.0f, 1800.0f, 34), kEffectPeak));
    clips.push_back(clip("BrakeSqueal", brakeSqueal(), -8.0f));  // quieter: a squeal is piercing
    clips.push_back(clip("SensorBeep", sensorBeep(), -5.0f));
    clips.push_back(clip("ParkSpotChime", parkChime(), kEffectPeak));
}

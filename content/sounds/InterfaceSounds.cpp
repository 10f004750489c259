#include "content/sounds/InterfaceSounds.h"

#include "content/sounds/SoundKit.h"

#include "engine/audio/Biquad.h"
#include "engine/audio/SampleOps.h"

namespace {

constexpr int kRate = SoundKit::kRate;
constexpr float kEffectPeak = -3.0f;  ///< dBFS
constexpr float kClickPeak = -6.0f;   ///< dBFS, clicks come often: keep them light

using engine::SampleOps;
using Partials = std::initializer_list<SoundKit::Partial>;

// A bell with a clear fundamental and quiet, short-lived overtones: pleasant, never shrill.
constexpr Partials kBell = {{1.0f, 1.0f, 1.0f}, {2.0f, 0.3f, 0.45f}, {3.0f, 0.1f, 0.3f}, {5.4f, 0.03f, 0.15f}};
constexpr Partials kSoft = {{1.0f, 1.0f, 1.0f}, {2.0f, 0.12f, 0.5f}};

std::shared_ptr<engine::AudioClip> clip(const char* name, std::vector<float> samples, float peakDbfs) {
    // Above 9 kHz there is only the fizz of the attacks, which small speakers turn into a hiss.
    engine::Biquad::LowPass(9000.0f, 0.7f, kRate).Process(samples);
    SampleOps::FadeEdges(samples, kRate, 0.0f, 0.006f);
    SampleOps::Normalise(samples, peakDbfs);
    return std::make_shared<engine::AudioClip>(name, std::move(samples), kRate);
}

long at(float seconds) { return static_cast<long>(seconds * kRate); }

// A short tonal tap with a tiny noise transient at its front.
std::vector<float> click(float hz, float decay, std::uint32_t seed) {
    auto out = SoundKit::Struck(hz, decay * 5.0f, 0.0008f, decay, kSoft);
    SampleOps::Add(out, SoundKit::NoiseBurst(seed, hz * 1.5f, 3.0f, 0.01f, 0.0005f, 0.0015f), 0, 0.3f);
    return out;
}

// Notes of one pitch set played one after the other.
std::vector<float> arpeggio(std::initializer_list<int> midi, float gap, float ring, float decay) {
    std::vector<float> out;
    int i = 0;
    for (int note : midi) SampleOps::Add(out, SoundKit::Struck(SoundKit::Note(note), ring, 0.002f, decay, kBell), at(gap * i++));
    return out;
}

std::vector<float> clickSpecial() {
    auto out = click(1760.0f, 0.012f, 41);
    SampleOps::Add(out, SoundKit::Struck(2637.0f, 0.07f, 0.001f, 0.014f, kSoft), at(0.03f), 0.8f);
    return out;
}

std::vector<float> clickBack() {
    return SoundKit::Glide(1300.0f, 780.0f, 0.06f, 0.001f, 0.015f);
}

std::vector<float> clickDeactive() {
    // A muffled thud: the button is there but does nothing.
    auto out = SoundKit::Struck(260.0f, 0.09f, 0.001f, 0.02f, {{1.0f, 1.0f, 1.0f}, {1.5f, 0.3f, 0.6f}});
    engine::Biquad::LowPass(900.0f, 0.7f, kRate).Process(out);
    return out;
}

std::vector<float> paint() {
    // A spray can: two short hisses, darkened so they are soft.
    std::vector<float> out;
    SampleOps::Add(out, SoundKit::NoiseBurst(51, 5200.0f, 0.8f, 0.28f, 0.03f, 0.1f), 0);
    SampleOps::Add(out, SoundKit::NoiseBurst(52, 4800.0f, 0.8f, 0.36f, 0.03f, 0.14f), at(0.2f));
    engine::Biquad::LowPass(7000.0f, 0.7f, kRate).Process(out);
    return out;
}

std::vector<float> purchase() {
    // Two coins and a confirming chord.
    auto out = arpeggio({84, 88}, 0.07f, 0.5f, 0.12f);
    SampleOps::Add(out, arpeggio({72, 76, 79}, 0.0f, 0.6f, 0.25f), at(0.16f), 0.6f);
    return out;
}

std::vector<float> coinGain() {
    auto out = SoundKit::Struck(SoundKit::Note(95), 0.45f, 0.001f, 0.12f, kBell);  // B6
    SampleOps::Add(out, SoundKit::Struck(SoundKit::Note(100), 0.5f, 0.001f, 0.16f, kBell), at(0.075f));  // E7
    return out;
}

std::vector<float> stamp() {
    // A rubber stamp hitting a card on a desk: a low thump and a papery slap.
    auto out = SoundKit::Struck(95.0f, 0.28f, 0.002f, 0.06f, {{1.0f, 1.0f, 1.0f}, {2.1f, 0.35f, 0.4f}});
    SampleOps::Add(out, SoundKit::NoiseBurst(61, 1400.0f, 0.9f, 0.12f, 0.001f, 0.02f), 0, 1.6f);
    return out;
}

std::vector<float> wheelTick() {
    auto out = SoundKit::NoiseBurst(71, 2600.0f, 4.0f, 0.03f, 0.0004f, 0.004f);
    SampleOps::Add(out, SoundKit::Struck(1200.0f, 0.03f, 0.0005f, 0.006f, kSoft), 0, 0.5f);
    return out;
}

std::vector<float> popup() { return SoundKit::Glide(420.0f, 840.0f, 0.16f, 0.01f, 0.06f); }

std::vector<float> transition(int midi) {
    // A star arriving: a soft upward whoosh into a bell note.
    auto out = SoundKit::NoiseBurst(80 + static_cast<std::uint32_t>(midi), 3000.0f, 1.2f, 0.2f, 0.12f, 0.04f);
    for (float& s : out) s *= 0.35f;
    SampleOps::Add(out, SoundKit::Struck(SoundKit::Note(midi), 0.6f, 0.002f, 0.2f, kBell), at(0.12f));
    SampleOps::Add(out, SoundKit::Struck(SoundKit::Note(midi + 12), 0.4f, 0.002f, 0.1f, kBell), at(0.12f), 0.25f);
    return out;
}

std::vector<float> lastTenSeconds() {
    // Two short warning beeps, urgent but not alarming.
    auto beep = SoundKit::Struck(988.0f, 0.12f, 0.004f, 0.05f, {{1.0f, 1.0f, 1.0f}, {3.0f, 0.12f, 0.5f}});
    std::vector<float> out;
    SampleOps::Add(out, beep, 0);
    SampleOps::Add(out, beep, at(0.18f));
    return out;
}

}  // namespace

void InterfaceSounds::AddTo(std::vector<std::shared_ptr<engine::AudioClip>>& clips) {
    clips.push_back(clip("ClickStandard", click(1500.0f, 0.01f, 40), kClickPeak));
    clips.push_back(clip("ClickSpecial", clickSpecial(), kClickPeak));
    clips.push_back(clip("ClickBack", clickBack(), kClickPeak));
    clips.push_back(clip("ClickDeactive", clickDeactive(), kClickPeak));
    clips.push_back(clip("Tick", click(3000.0f, 0.006f, 42), kClickPeak));
    clips.push_back(clip("Upgrade", arpeggio({72, 76, 79, 84}, 0.08f, 0.5f, 0.15f), kEffectPeak));
    clips.push_back(clip("Purchase", purchase(), kEffectPeak));
    clips.push_back(clip("Paint", paint(), -9.0f));  // hiss is loud for its level
    clips.push_back(clip("Use", arpeggio({79, 84}, 0.09f, 0.4f, 0.12f), kEffectPeak));
    clips.push_back(clip("PopupOpened", popup(), kClickPeak));
    clips.push_back(clip("CoinGain", coinGain(), kEffectPeak));
    clips.push_back(clip("Stamp", stamp(), kEffectPeak));
    clips.push_back(clip("WheelTick", wheelTick(), kClickPeak));
    clips.push_back(clip("TransitionOne", transition(84), kEffectPeak));    // C6
    clips.push_back(clip("TransitionTwo", transition(88), kEffectPeak));    // E6
    clips.push_back(clip("TransitionThree", transition(91), kEffectPeak));  // G6
    clips.push_back(clip("LastTenSec", lastTenSeconds(), kEffectPeak));
}

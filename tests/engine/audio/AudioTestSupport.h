/*
 * Gives audio tests a reset engine, computed tones to play and measurements for what was recorded.
 * The fixture clears the shared runtime, clip and listener state around a test and provides a
 * scratch directory, while Frames steps the engine by hand, so a test decides how many frames pass
 * and how long they are. Channel0 turns a recording into floats, which Rms, PeakOf and Frequency
 * reduce to one number to compare with the tone that went in.
 */
#pragma once

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioClips.h"
#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/WavFile.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <memory>
#include <numbers>
#include <string>
#include <vector>

namespace audiotest {

constexpr float kFrame = 1.0f / 60.0f;
constexpr int kRate = 44100;

/// Every test starts from and leaves an empty runtime, no clips and a neutral listener.
class AudioTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Runtime::Reset();
        engine::AudioClips::Clear();
        engine::AudioListener::SetPause(false);
        engine::AudioListener::SetVolume(1.0f);
        engine::Log::SetEcho(false);
        // The test's name is part of the path, so differently named tests do not share files;
        // removing the directory first drops what an interrupted run left behind.
        dir_ = std::filesystem::temp_directory_path() /
               ("parkline-audio-" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        std::filesystem::remove_all(dir_);
        std::filesystem::create_directories(dir_);
    }
    void TearDown() override {
        engine::Runtime::Reset();
        engine::AudioClips::Clear();
        engine::AudioListener::SetPause(false);
        // A test may stop time by setting the scale to 0, and this global would carry over into
        // the next one.
        engine::Time::timeScale = 1.0f;
        std::filesystem::remove_all(dir_);
    }

    static void Frames(int count, float dt = kFrame) {
        for (int i = 0; i < count; ++i) engine::Runtime::RunFrame(dt);
    }
    std::string TempPath(const std::string& file) const { return (dir_ / file).string(); }

    static engine::AudioSource& MakeSource(const std::string& name = "speaker") {
        return *engine::GameObject::Create(name)->AddComponent<engine::AudioSource>();
    }

    std::filesystem::path dir_;
};

/// A sine of `hz` for `seconds` at `rate`, amplitude `level`.
inline std::shared_ptr<engine::AudioClip> Tone(const std::string& name, float hz, float seconds, float level = 0.5f,
                                               int rate = kRate) {
    std::vector<float> samples(static_cast<std::size_t>(seconds * rate));
    for (std::size_t i = 0; i < samples.size(); ++i)
        samples[i] = level * static_cast<float>(std::sin(2.0 * std::numbers::pi * hz * static_cast<double>(i) / rate));
    return std::make_shared<engine::AudioClip>(name, std::move(samples), rate);
}

/// Samples [from, to) of the first channel, as floats in −1..1.
inline std::vector<float> Channel0(const engine::WavFile& wav, std::size_t from, std::size_t to) {
    std::vector<float> out;
    // A range past the end is cut short, and one wholly past it gives an empty vector, for which
    // Rms and PeakOf return 0.
    to = std::min(to, wav.frames());
    for (std::size_t i = from; i < to; ++i)
        out.push_back(wav.samples[i * static_cast<std::size_t>(wav.channels)] / 32768.0f);
    return out;
}

inline double Rms(const std::vector<float>& s) {
    double sum = 0;
    for (float x : s) sum += static_cast<double>(x) * x;
    return s.empty() ? 0.0 : std::sqrt(sum / static_cast<double>(s.size()));
}

inline float PeakOf(const std::vector<float>& s) {
    float p = 0;
    for (float x : s) p = std::max(p, std::fabs(x));
    return p;
}

/// Frequency from upward zero crossings (interpolated), for a clean tone.
inline double Frequency(const std::vector<float>& s, int rate) {
    double first = -1, last = -1;
    int crossings = 0;
    for (std::size_t i = 1; i < s.size(); ++i) {
        if (s[i - 1] < 0 && s[i] >= 0) {
            // A straight line between the two samples places the crossing: from -0.1 to 0.3 it
            // lies 0.25 of a sample after i - 1.
            const double at = static_cast<double>(i - 1) + s[i - 1] / (s[i - 1] - s[i]);
            if (first < 0) first = at;
            last = at;
            ++crossings;
        }
    }
    // n crossings enclose n - 1 periods: 11 crossings spread over 1000 samples at 44100 Hz give 10
    // * 44100 / 1000 = 441 Hz.
    return crossings < 2 ? 0.0 : (crossings - 1) * rate / (last - first);
}

}  // namespace audiotest

/*
 * Records the program's audio while a script clicks through the menu, then measures how loud
 * chosen stretches of time are. PlayMenu stores the two sound switches in one run, records the
 * clicks in a second and has Read turn the WAV into samples, which the tests query through Peak.
 * The script's waits, kClicks and the time windows in the tests depend on one another and must
 * change together. A recording that can't be used has no length, so each test asserts the duration
 * before it takes a low peak for silence.
 */
#include "ScenarioTest.h"

#include <algorithm>
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace {

// The mono 16-bit recording the program writes with --record-audio, read back as samples.
struct Recording {
    int rate = 0;  ///< Hz
    std::vector<std::int16_t> samples;

    // Loudest sample between `from` and `to` seconds.
    int Peak(double from, double to) const {
        // A window past the end of the recording skips the loop and gives 0, just as silence does,
        // so check seconds() first. At 48000 Hz, 1.5 to 2.0 s covers samples 72000 up to, but not
        // including, 96000.
        const auto begin = static_cast<std::size_t>(std::max(0.0, from) * rate);
        const auto end = std::min(samples.size(), static_cast<std::size_t>(to * rate));
        int peak = 0;
        for (std::size_t i = begin; i < end; ++i)
            peak = std::max(peak, std::abs(static_cast<int>(samples[i])));
        return peak;
    }
    double seconds() const { return rate > 0 ? static_cast<double>(samples.size()) / rate : 0.0; }
};

std::uint32_t Le32(const unsigned char* p) {
    // The top byte is widened to unsigned first, because 128 or more shifted by 24 would not fit a
    // signed int.
    return p[0] | p[1] << 8 | p[2] << 16 | static_cast<std::uint32_t>(p[3]) << 24;
}
std::uint16_t Le16(const unsigned char* p) {
    return static_cast<std::uint16_t>(p[0] | p[1] << 8);
}

// Walks the RIFF chunks for "fmt " and "data"; an unreadable file leaves the recording empty.
Recording Read(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    const std::vector<unsigned char> bytes{std::istreambuf_iterator<char>(in), {}};
    Recording r;
    if (bytes.size() < 12 || std::memcmp(bytes.data(), "RIFF", 4) != 0 ||
        std::memcmp(bytes.data() + 8, "WAVE", 4) != 0)
        return r;
    int channels = 0, bits = 0;
    for (std::size_t at = 12; at + 8 <= bytes.size();) {
        const std::uint32_t size = Le32(&bytes[at + 4]);
        const unsigned char* body = &bytes[at + 8];
        // A chunk claiming more bytes than the file holds ends the walk, so a data chunk cut short
        // adds no samples.
        if (at + 8 + size > bytes.size()) break;
        // The format must come before the data: until it is read, channels and bits are 0 and a
        // data chunk is stepped over.
        if (std::memcmp(&bytes[at], "fmt ", 4) == 0 && size >= 16) {
            channels = Le16(body + 2);
            r.rate = static_cast<int>(Le32(body + 4));
            bits = Le16(body + 14);
        } else if (std::memcmp(&bytes[at], "data", 4) == 0 && channels == 1 && bits == 16) {
            for (std::uint32_t i = 0; i + 1 < size; i += 2)
                r.samples.push_back(static_cast<std::int16_t>(Le16(body + i)));
        }
        // Chunks are padded to an even length that the size leaves out: a size of 5 advances by 8
        // + 5 + 1 = 14 bytes.
        at += 8 + size + (size & 1);
    }
    return r;
}

// A returning player (licence, tour and name done) on a store of their own, then one run through
// the menu, recorded: the garage, back, PLAY. The clicks fall at 1.5, 2.0 and 2.5 s.
class InterfaceSoundsScenario : public ScenarioTest {
protected:
    Recording PlayMenu(int effects, int music) {
        const ProcessResult prepared = PlayScript(
            "wait 0.2\n"
            "set pref EULA int 1\n"
            "set pref Consent int 1\n"
            "set pref GDPR int 1\n"
            "set pref MainTut int 1\n"
            "set pref UserName string Deniz\n"
            "set pref Effects int " +
                std::to_string(effects) +
                "\n"
                "set pref Music int " +
                std::to_string(music) +
                "\n"
                "quit\n",
            {}, "prepare.txt");
        EXPECT_EQ(prepared.exitCode, 0) << prepared.err;
        const std::filesystem::path wav = dir / "menu.wav";
        const ProcessResult run = PlayScript(
            "wait 1.5\n"
            "expect active MainMenuPanel true\n"
            "click garageButton\n"
            "wait 0.5\n"
            "click GaragePanel/backButton\n"
            "wait 0.5\n"
            "click playButton\n"
            "wait 0.5\n"
            "expect pref Effects " +
                std::to_string(effects) +
                "\n"
                "quit\n",
            {"--record-audio", wav.string()}, "menu.txt");
        EXPECT_EQ(run.exitCode, 0) << run.err;
        return Read(wav);
    }

    // The gap up from kQuiet is deliberate room: a peak of 500 passes neither as heard nor as
    // silent.
    static constexpr int kHeard = 1000;                   ///< of 32767: a click or the music
    static constexpr int kQuiet = 50;                     ///< rounding noise of a silent mix
    static constexpr double kClicks[] = {1.5, 2.0, 2.5};  ///< s
};

TEST_F(InterfaceSoundsScenario, WithEffectsOnEveryClickSoundsAndNothingElseWithTheMusicOff) {
    const Recording r = PlayMenu(1, 0);
    // The script's waits add up to 3.0 s, and the last window below ends at 2.8 s.
    ASSERT_GT(r.seconds(), 2.9) << "no recording";
    EXPECT_LT(r.Peak(0.0, 1.4), kQuiet) << "nothing sounds before the first click";
    for (double at : kClicks) EXPECT_GT(r.Peak(at - 0.1, at + 0.3), kHeard) << "the click at " << at << " s";
}

TEST_F(InterfaceSoundsScenario, WithEffectsOffTheSameClicksAreSilentAndTheMusicFollowsItsOwnSwitch) {
    const Recording silent = PlayMenu(0, 0);
    ASSERT_GT(silent.seconds(), 2.9) << "no recording";
    EXPECT_LT(silent.Peak(0.0, silent.seconds()), kQuiet);

    // This overwrites menu.wav, but the silent recording is already in memory.
    const Recording music = PlayMenu(0, 1);
    ASSERT_GT(music.seconds(), 2.9) << "no recording";
    // The window closes before the first click at 1.5 s, so only music can fill it.
    EXPECT_GT(music.Peak(0.2, 1.4), kHeard) << "the menu music plays with the effects off";
}

}  // namespace

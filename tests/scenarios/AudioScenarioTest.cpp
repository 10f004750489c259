#include "ScenarioTest.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <numbers>
#include <sstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

constexpr int kRate = 8000;  // Hz the recording is read at: the engine and the beep sit well below 4 kHz

bool HaveSox() { return std::system("command -v sox >/dev/null 2>&1") == 0; }

// One trace row by column name.
using Row = std::map<std::string, double>;

std::vector<Row> ReadTrace(const fs::path& path) {
    std::ifstream in(path);
    std::string header;
    std::getline(in, header);
    std::vector<std::string> names;
    std::stringstream h(header);
    for (std::string name; std::getline(h, name, ',');) names.push_back(name);
    std::vector<Row> rows;
    for (std::string line; std::getline(in, line);) {
        Row row;
        std::stringstream cells(line);
        std::string cell;
        for (const std::string& name : names) {
            if (!std::getline(cells, cell, ',')) cell.clear();
            if (name != "scene") row[name] = cell.empty() ? -1.0 : std::stod(cell);
        }
        rows.push_back(row);
    }
    return rows;
}

std::vector<float> ReadFloats(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::vector<float> samples;
    float value = 0.0f;
    while (in.read(reinterpret_cast<char*>(&value), sizeof value)) samples.push_back(value);
    return samples;
}

struct Window {
    double from = 0.0, to = 0.0;  // s of simulated time
    double length() const { return to - from; }
};

// The longest stretch of consecutive rows that satisfy `keep`, at least `minimum` s long; rows are
// physics steps, so their times are the recording's times.
template <class Keep>
std::vector<Window> Stretches(const std::vector<Row>& rows, double minimum, Keep keep) {
    std::vector<Window> found;
    bool inside = false;
    double start = 0.0, last = 0.0;
    for (const Row& row : rows) {
        const double t = row.at("t");
        if (keep(row)) {
            if (!inside) start = t;
            inside = true;
            last = t;
        } else if (inside) {
            if (last - start >= minimum) found.push_back({start, last});
            inside = false;
        }
    }
    if (inside && last - start >= minimum) found.push_back({start, last});
    return found;
}

// Power of `frequency` in samples [begin, end) (Goertzel over a Hann window).
double Power(const std::vector<float>& s, std::size_t begin, std::size_t end, double frequency) {
    const double w = 2.0 * std::numbers::pi * frequency / kRate;
    const double coefficient = 2.0 * std::cos(w);
    const double n = static_cast<double>(end - begin);
    double a = 0.0, b = 0.0;
    for (std::size_t i = begin; i < end; ++i) {
        const double hann = 0.5 - 0.5 * std::cos(2.0 * std::numbers::pi * static_cast<double>(i - begin) / n);
        const double next = s[i] * hann + coefficient * a - b;
        b = a;
        a = next;
    }
    return a * a + b * b - coefficient * a * b;
}

std::size_t Sample(double seconds, const std::vector<float>& s) {
    return std::min(s.size(), static_cast<std::size_t>(std::max(0.0, seconds) * kRate));
}

// The strongest frequency between `low` and `high` Hz in `window`, to 1 Hz.
double Dominant(const std::vector<float>& s, Window window, double low, double high) {
    const std::size_t begin = Sample(window.from, s), end = Sample(window.to, s);
    double best = low, bestPower = -1.0;
    for (double f = low; f <= high; f += 1.0)
        if (const double p = Power(s, begin, end, f); p > bestPower) {
            bestPower = p;
            best = f;
        }
    return best;
}

// Level of `frequency` in 20 ms frames every 10 ms across `window`.
std::vector<double> Envelope(const std::vector<float>& s, Window window, double frequency) {
    std::vector<double> level;
    for (double t = window.from; t + 0.02 <= window.to; t += 0.01)
        level.push_back(std::sqrt(Power(s, Sample(t, s), Sample(t + 0.02, s), frequency)));
    return level;
}

// Tones starting per second: rises of the envelope through `threshold`.
double OnsetsPerSecond(const std::vector<double>& level, double threshold, double seconds) {
    int onsets = 0;
    for (std::size_t i = 1; i < level.size(); ++i)
        if (level[i - 1] < threshold && level[i] >= threshold) ++onsets;
    return onsets / seconds;
}

class AudioScenario : public ScenarioTest {};

// A first-level drive with both parking sensors bought, recorded: pull away hard (the engine
// climbs), brake, turn round with a forward and a reverse quarter turn, reverse towards the wall
// behind the spot and stop twice, first far from it and then close, and let the autopilot park.
TEST_F(AudioScenario, ARecordedDriveRevsWithSpeedAndBeepsFasterNearTheWall) {
    if (!HaveSox()) GTEST_SKIP() << "sox is not installed (Debian package sox); the recording cannot be read";
    const fs::path wav = dir / "drive.wav";
    const fs::path trace = dir / "trace.csv";
    const std::string script = std::string(kLessonDone) +
                               "set pref Effects int 1\n"
                               "set pref Music int 1\n"
                               "set pref SelectedCar int 0\n"
                               "set pref FrontSensorPipit int 1\n"
                               "set pref RearSensorPipit int 1\n"
                               "trace " + trace.string() + "\n"
                               "wait 3.5\n"
                               // Full gas straight ahead through the spot, coast, brake.
                               "key down Up\nwait 3\nkey up Up\nwait 0.8\nkey down Down\nwait 1.5\nkey up Down\n"
                               // A forward quarter turn to the right …
                               "key down Right\nwait 0.5\nkey down Up\nwait 1.6\nkey up Up\nwait 1.0\n"
                               "key down Down\nwait 0.8\nkey up Down\nkey up Right\n"
                               // … and a reverse quarter turn: the car now faces away from the wall.
                               "key tap R\nkey down Left\nwait 0.5\nkey down Up\nwait 1.9\nkey up Up\nwait 0.35\n"
                               "key down Down\nwait 0.8\nkey up Down\nkey up Left\nwait 1\n"
                               // Back towards the wall: a stop about 1.5 m from it, then one about 0.6 m.
                               "key down Up\nwait 0.4\nkey up Up\nwait 2.05\nkey down Down\nwait 3\nkey up Down\n"
                               "key down Up\nwait 0.4\nkey up Up\nwait 0.5\nkey down Down\nwait 3\nkey up Down\n"
                               "autopilot on\nwait 20\n"
                               "expect pref FinishedLevel1 1\n";
    const ProcessResult run = PlayScript(script, {"--scene", "Level1", "--record-audio", wav.string()});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    ASSERT_TRUE(fs::exists(wav)) << run.err;

    // Read through sox: mono at 8 kHz as raw floats; and its statistics.
    const fs::path raw = dir / "drive.f32";
    const fs::path stat = dir / "stat.txt";
    ASSERT_EQ(std::system(("sox '" + wav.string() + "' -t f32 -c 1 -r 8000 '" + raw.string() + "' 2>/dev/null").c_str()), 0);
    ASSERT_EQ(std::system(("sox '" + wav.string() + "' -n stat 2>'" + stat.string() + "'").c_str()), 0);
    std::ifstream statIn(stat);
    std::string statText((std::istreambuf_iterator<char>(statIn)), std::istreambuf_iterator<char>());
    const std::size_t rmsAt = statText.find("RMS     amplitude:");
    ASSERT_NE(rmsAt, std::string::npos) << statText;
    const double rms = std::stod(statText.substr(rmsAt + 18));
    EXPECT_GT(rms, 0.01) << "the recording is silent";
    // For people to look at: what the drive sounded like over time.
    const fs::path art = fs::path(PARKLINE_ARTIFACT_DIR) / "audio";
    fs::create_directories(art);
    std::system(("sox '" + wav.string() + "' -n remix - rate 8k spectrogram -x 1800 -y 500 -z 80 -t 'Level 1 drive' -o '" +
                 (art / "level1_drive.png").string() + "' 2>/dev/null").c_str());

    const std::vector<float> samples = ReadFloats(raw);
    const std::vector<Row> rows = ReadTrace(trace);
    ASSERT_GT(rows.size(), 1000u);

    // The engine: pulling away (below 1.6 m/s) against full speed (above 4.5 m/s), gas held in D.
    auto pulling = [](double low, double high) {
        return [low, high](const Row& r) {
            return r.at("lever") == 0 && r.at("gasinput") == 1 && r.at("speed") > low && r.at("speed") < high;
        };
    };
    const auto slow = Stretches(rows, 0.2, pulling(0.5, 1.6));
    const auto fast = Stretches(rows, 0.2, pulling(4.5, 100.0));
    ASSERT_FALSE(slow.empty());
    ASSERT_FALSE(fast.empty());
    const double slowHz = Dominant(samples, slow.front(), 25.0, 600.0);
    const double fastHz = Dominant(samples, fast.front(), 25.0, 600.0);
    EXPECT_GT(fastHz, slowHz * 1.2) << "slow " << slowHz << " Hz, fast " << fastHz << " Hz";

    // The beeps: the two stops in R, far and then near the wall (the first stop in R, right after
    // the turn, is too short and out of the sensors' reach).
    const auto stops = Stretches(rows, 2.5, [](const Row& r) { return r.at("lever") == 2 && r.at("speed") < 0.05; });
    ASSERT_EQ(stops.size(), 2u);
    const Window far{stops[0].from + 0.3, stops[0].to};
    const Window near{stops[1].from + 0.3, stops[1].to};
    const double beepHz = Dominant(samples, near, 1000.0, 3500.0);
    const std::vector<double> nearLevel = Envelope(samples, near, beepHz);
    const std::vector<double> farLevel = Envelope(samples, far, beepHz);
    const double peak = *std::max_element(nearLevel.begin(), nearLevel.end());
    ASSERT_GT(peak, 0.0);
    const double farRate = OnsetsPerSecond(farLevel, peak * 0.5, far.length());
    const double nearRate = OnsetsPerSecond(nearLevel, peak * 0.5, near.length());
    // Zone 3 beeps every 0.77 s, zone 1 every 0.17 s.
    EXPECT_GT(farRate, 0.8) << "beep at " << beepHz << " Hz";
    EXPECT_LT(farRate, 2.0);
    EXPECT_GT(nearRate, 3.0 * farRate) << "far " << farRate << "/s, near " << nearRate << "/s";
}

}  // namespace

// The seeded random source and the log ring.

#include "CoreTestSupport.h"

#include "engine/core/Random.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <thread>
#include <vector>

using namespace engine;
using namespace coretest;

namespace {

// Covers two services with shared state: the seeded generator behind Random and the fixed-size
// ring behind Log. The random tests seed first, so their results depend on the seed and the number
// of draws alone, and they check pinned outputs and the limits of the ranges. The log tests write
// lines and read them back through Lines, Entries and Contains, which also shows what is dropped
// when the ring is full.
class RandomTest : public CoreTest {};

std::vector<int> Draw(uint32_t seed, int n) {
    // Seeding on each call makes the result depend only on the two arguments, not on earlier
    // draws.
    Random::Seed(seed);
    std::vector<int> out;
    for (int i = 0; i < n; ++i) out.push_back(Random::Range(0, 1000));
    return out;
}

TEST_F(RandomTest, ASeedRepeatsItsSequence) {
    EXPECT_EQ(Draw(42, 100), Draw(42, 100));
    EXPECT_NE(Draw(42, 100), Draw(43, 100));
    // Pinned, so that a recorded `--seed` run replays the same after a change of compiler,
    // standard library or platform: the generator is ours and these are its outputs.
    EXPECT_EQ(Draw(12345, 5), (std::vector<int>{639, 603, 183, 347, 468}));
    // Zero is a seed like any other; a generator that used it directly as its state could get
    // stuck there.
    Random::Seed(0);
    EXPECT_EQ(Random::NextUInt(), 3894649422u);
    EXPECT_EQ(Random::NextUInt(), 2055130073u);
}

TEST_F(RandomTest, ResetGoesBackToTheDefaultSeed) {
    Random::Seed(Random::kDefaultSeed);
    const uint32_t expected = Random::NextUInt();
    Random::Seed(999);
    // Moves the generator off its seeded state, so that Reset has both a foreign seed and a used
    // draw to undo.
    Random::NextUInt();
    Runtime::Reset();
    EXPECT_EQ(Random::NextUInt(), expected);
}

TEST_F(RandomTest, IntegerRangeExcludesItsTopAndCoversEverything) {
    Random::Seed(3);
    std::set<int> seen;
    // With only six possible values, 2000 draws are plenty to see each of them, including the
    // lowest, -2, and the last before the top, 3.
    for (int i = 0; i < 2000; ++i) {
        const int v = Random::Range(-2, 4);
        ASSERT_GE(v, -2);
        ASSERT_LT(v, 4);
        seen.insert(v);
    }
    EXPECT_EQ(seen, (std::set<int>{-2, -1, 0, 1, 2, 3}));
    // An empty or reversed range has nothing to choose from and gives back its first argument.
    EXPECT_EQ(Random::Range(5, 5), 5);
    EXPECT_EQ(Random::Range(5, 3), 5);
    for (int i = 0; i < 100; ++i) {
        // The width of this range is 4294967295, which does not fit an int, so the span cannot be
        // worked out in signed arithmetic without overflow.
        const int v = Random::Range(INT32_MIN, INT32_MAX);
        EXPECT_LT(v, INT32_MAX);
    }
}

TEST_F(RandomTest, FloatRangeIncludesBothEnds) {
    Random::Seed(5);
    // Started at the opposite ends so that the first draw replaces both.
    float lo = 1.0f, hi = 0.0f;
    for (int i = 0; i < 20000; ++i) {
        const float v = Random::value();
        ASSERT_GE(v, 0.0f);
        ASSERT_LE(v, 1.0f);
        lo = std::min(lo, v);
        hi = std::max(hi, v);
        const float r = Random::Range(-3.5f, 2.0f);
        ASSERT_GE(r, -3.5f);
        ASSERT_LE(r, 2.0f);
    }
    // The draws must come close to both ends. Exactly 1 is allowed by the checks above, but no
    // draw is required to hit it.
    EXPECT_LT(lo, 0.001f);
    EXPECT_GT(hi, 0.999f);
    EXPECT_EQ(Random::Range(2.0f, 2.0f), 2.0f);
}

class LogTest : public CoreTest {};

TEST_F(LogTest, TheRingKeepsTheLatestLinesInOrder) {
    for (std::size_t i = 0; i < Log::kCapacity + 250; ++i) Log::Info("line " + std::to_string(i));
    const auto lines = Log::Lines();
    ASSERT_EQ(lines.size(), Log::kCapacity);
    EXPECT_EQ(lines.front(), "line 250");
    EXPECT_EQ(lines.back(), "line " + std::to_string(Log::kCapacity + 249));
    EXPECT_FALSE(Log::Contains("line 249"));
    EXPECT_TRUE(Log::Contains("line 1000"));
    Log::Clear();
    EXPECT_TRUE(Log::Lines().empty());
}

TEST_F(LogTest, EntriesKeepTheirLevelAndSubstringsAreFound) {
    Log::Info("LoadCarData: 12 cars");
    Log::Warning("Find: 2 matches");
    Log::Error("ERROR: bad text");
    const auto entries = Log::Entries();
    ASSERT_EQ(entries.size(), 3u);
    EXPECT_EQ(entries[0].level, LogLevel::Info);
    EXPECT_EQ(entries[1].level, LogLevel::Warning);
    EXPECT_EQ(entries[2].level, LogLevel::Error);
    EXPECT_TRUE(Log::Contains("12 cars"));
    EXPECT_FALSE(Log::Contains("13 cars"));
}

TEST_F(LogTest, EchoGoesToStderrUnlessSwitchedOff) {
    ::testing::internal::CaptureStderr();
    Log::SetEcho(true);
    Log::Warning("echoed");
    // Affects only later lines: "quiet" must be missing from the captured output but not from the
    // ring.
    Log::SetEcho(false);
    Log::Warning("quiet");
    const std::string err = ::testing::internal::GetCapturedStderr();
    EXPECT_NE(err.find("[warning] echoed"), std::string::npos);
    EXPECT_EQ(err.find("quiet"), std::string::npos);
    EXPECT_TRUE(Log::Contains("quiet")) << "the ring keeps it either way";
}

TEST_F(LogTest, LinesFromOtherThreadsAreAllKept) {
    std::vector<std::thread> threads;
    for (int t = 0; t < 4; ++t)
        threads.emplace_back([t] {
            // t is captured by value, because the loop changes it while the threads are already
            // running.
            for (int i = 0; i < 200; ++i) Log::Info("thread " + std::to_string(t) + " line " + std::to_string(i));
        });
    // All writers have to finish before the lines are counted.
    for (auto& th : threads) th.join();
    // Four threads with 200 lines each. The ring has room for all 800, so a smaller count would
    // mean that lines were lost between threads.
    EXPECT_EQ(Log::Lines().size(), 800u);
    for (int t = 0; t < 4; ++t) EXPECT_TRUE(Log::Contains("thread " + std::to_string(t) + " line 199"));
}

}  // namespace

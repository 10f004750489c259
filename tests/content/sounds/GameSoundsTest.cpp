// The game's synthesised clips: every name the scenes look up, clean loops, sensible levels.

#include "tests/engine/audio/AudioTestSupport.h"

#include "content/sounds/GameSounds.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <set>
#include <string>

using namespace engine;
using namespace audiotest;

namespace {

// The parking sensor loops its beep and gates it by volume, so that tone is a loop too.
const std::set<std::string> kLoops = {"EngineSmallCar", "EngineSportsCar", "EngineBus", "EngineTruck",
                                      "SuspensionCreak", "SensorBeep", "MenuMusic"};
const char* const kOneShots[] = {"Ignition", "GearD", "GearN", "GearR", "GearP", "BrakeSqueal",
                                 "ParkSpotChime", "ClickStandard", "ClickSpecial", "ClickBack", "ClickDeactive",
                                 "Upgrade", "Purchase", "Paint", "Tick", "Use", "PopupOpened", "CoinGain", "Stamp",
                                 "WheelTick", "TransitionOne", "TransitionTwo", "TransitionThree", "LastTenSec"};

float dbfs(float peak) { return 20.0f * std::log10(peak); }

class GameSoundsTest : public AudioTest {
protected:
    void SetUp() override {
        AudioTest::SetUp();
        const auto begin = std::chrono::steady_clock::now();
        GameSounds::Register();
        const double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - begin).count();
        RecordProperty("synthesis_ms", std::to_string(ms));
    }
};

TEST_F(GameSoundsTest, EveryNamedClipIsThereAndPeaksWhereItShould) {
    std::vector<std::string> names(kLoops.begin(), kLoops.end());
    names.insert(names.end(), std::begin(kOneShots), std::end(kOneShots));
    for (const auto& name : names) {
        SCOPED_TRACE(name);
        const auto clip = AudioClips::Find(name);
        ASSERT_NE(clip, nullptr);
        EXPECT_EQ(clip->name(), name);
        ASSERT_GT(clip->length(), 0.004f);
        EXPECT_LT(clip->length(), name == "MenuMusic" ? 30.0f : 2.5f);
        const float peak = dbfs(PeakOf(clip->samples()));
        if (name == "MenuMusic") {
            EXPECT_NEAR(peak, -9.0f, 0.1f) << "music sits under the effects";
        } else {
            EXPECT_LE(peak, -2.9f) << "headroom for several sounds at once";
            EXPECT_GE(peak, -9.1f) << "loud enough to be heard over the engine";
        }
        EXPECT_FALSE(Log::Contains("no clip named \"" + name + "\""));
    }
    EXPECT_NEAR(AudioClips::Find("SensorBeep")->length(), 0.07f, 0.001f);
}

TEST_F(GameSoundsTest, LoopsJoinTheirStartWithoutAClick) {
    for (const auto& name : kLoops) {
        SCOPED_TRACE(name);
        const auto& s = AudioClips::Find(name)->samples();
        ASSERT_GT(s.size(), 1000u);
        // The step across the seam must look like any other step of the clip.
        std::vector<float> steps;
        for (std::size_t i = 1; i < s.size(); ++i) steps.push_back(std::fabs(s[i] - s[i - 1]));
        std::sort(steps.begin(), steps.end());
        const float typical = steps[steps.size() * 99 / 100];
        EXPECT_LE(std::fabs(s.front() - s.back()), typical);
        // And it begins at rest, so the first play does not click in.
        EXPECT_LE(std::fabs(s.front()), typical);
        // A loop with an offset thumps when it starts and stops.
        double mean = 0;
        for (float x : s) mean += x;
        EXPECT_LT(std::fabs(mean / static_cast<double>(s.size())), 0.01);
    }
}

TEST_F(GameSoundsTest, OneShotsStartAndEndAtRest) {
    for (const char* name : kOneShots) {
        SCOPED_TRACE(name);
        const auto& s = AudioClips::Find(name)->samples();
        EXPECT_LT(std::fabs(s.front()), 0.02f);
        EXPECT_LT(std::fabs(s.back()), 0.01f);
    }
}

TEST_F(GameSoundsTest, RegisteringAgainKeepsTheSameClips) {
    const auto before = AudioClips::Find("EngineBus");
    GameSounds::Register();
    EXPECT_EQ(AudioClips::Find("EngineBus"), before);
    EXPECT_FALSE(Log::Contains("registered again"));

    // A fresh synthesis gives the very same samples: nothing depends on the run.
    AudioClips::Clear();
    GameSounds::Register();
    EXPECT_EQ(AudioClips::Find("EngineBus")->samples(), before->samples());
}

}  // namespace

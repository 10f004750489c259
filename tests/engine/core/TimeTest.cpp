// Frame time, game speed and the portioning of scaled time into fixed steps.

#include "CoreTestSupport.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace engine;
using namespace coretest;

namespace {

// Checks how frame durations turn into scaled time, fixed steps and unscaled clocks. The tests
// write the shared static fields of Time, push frames of a chosen length through Frames, and read
// the clocks back or count events on a recorder. A recorder's handler lets them see the clocks as
// they stand inside FixedUpdate and Update. Since Time is global, a changed speed or step stays in
// force for later frames until it is set again or Runtime::Reset restores it.
class TimeTest : public CoreTest {};

struct StepCase {
    const char* what;
    float dt;
    float timeScale;
    int frames;
    int expectedSteps;
    float expectedTime;  // scaled seconds after the frames
};

class FixedStepTest : public CoreTest, public ::testing::WithParamInterface<StepCase> {};

TEST_P(FixedStepTest, StepsFollowScaledTime) {
    const StepCase& c = GetParam();
    Journal journal;
    Recorder* r = MakeRecorded(journal, "r");
    Frames(1, 0.0f);  // starts r without advancing time
    Time::timeScale = c.timeScale;
    // Whole steps of 0.02 s are taken from the scaled time and the rest is carried on. A 1 s hitch
    // is capped at 0.3333 s, giving 16 steps and 0.0133 s left over; three such frames add up to
    // 0.9999 s and 49 steps, not three times 16.
    Frames(c.frames, c.dt);
    EXPECT_EQ(r->count["FixedUpdate"], c.expectedSteps) << c.what;
    EXPECT_NEAR(Time::time, c.expectedTime, 1e-4f) << c.what;
    EXPECT_NEAR(Time::fixedTime, 0.02f * c.expectedSteps, 1e-4f) << c.what;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, FixedStepTest,
    ::testing::Values(StepCase{"60 Hz for a second", 1.0f / 60.0f, 1.0f, 60, 50, 1.0f},
                      StepCase{"frame equal to the step", 0.02f, 1.0f, 10, 10, 0.2f},
                      StepCase{"paused", 0.02f, 0.0f, 10, 0, 0.0f},
                      StepCase{"half speed", 0.02f, 0.5f, 10, 5, 0.1f},
                      StepCase{"double speed", 0.05f, 2.0f, 4, 20, 0.4f},
                      StepCase{"hitch capped at maximumDeltaTime", 1.0f, 1.0f, 1, 16, 0.3333f},
                      StepCase{"long hitches catch up across frames", 1.0f, 1.0f, 3, 49, 0.9999f},
                      StepCase{"the pause panel's near-zero speed", 1.0f / 60.0f, 0.00001f, 600, 0, 0.0001f}),
    [](const auto& info) {
        std::string name = info.param.what;
        // Test names may hold no spaces or punctuation. The cast matters because isalnum is
        // undefined for negative char values.
        for (char& ch : name)
            if (!isalnum(static_cast<unsigned char>(ch))) ch = '_';
        return name;
    });

TEST_F(TimeTest, InsideAStepDeltaTimeIsTheStep) {
    Journal journal;
    Recorder* r = MakeRecorded(journal, "r");
    std::vector<float> fixedDeltas, updateDeltas, fixedTimes;
    r->on = [&](Recorder&, std::string_view event) {
        if (event == "FixedUpdate") {
            fixedDeltas.push_back(Time::deltaTime);
            fixedTimes.push_back(Time::time);
            EXPECT_TRUE(Time::inFixedTimeStep);
        }
        if (event == "Update") {
            updateDeltas.push_back(Time::deltaTime);
            EXPECT_FALSE(Time::inFixedTimeStep);
        }
    };
    // The 0.05 s hold two steps, at 0.02 and 0.04 s, with 0.01 s left. Inside a step the clock
    // shows the step's own time; by Update it is back at the frame's 0.05 s.
    Frames(1, 0.05f);
    EXPECT_EQ(fixedDeltas, (std::vector<float>{0.02f, 0.02f}));
    ASSERT_EQ(fixedTimes.size(), 2u);
    EXPECT_NEAR(fixedTimes[0], 0.02f, 1e-6f);
    EXPECT_NEAR(fixedTimes[1], 0.04f, 1e-6f);
    EXPECT_EQ(updateDeltas, (std::vector<float>{0.05f}));
    EXPECT_NEAR(Time::time, 0.05f, 1e-6f);
}

TEST_F(TimeTest, UnscaledClocksRunThroughAPause) {
    Time::timeScale = 0.0f;
    Frames(30, 0.1f);
    EXPECT_EQ(Time::deltaTime, 0.0f);
    EXPECT_EQ(Time::time, 0.0f);
    EXPECT_FLOAT_EQ(Time::unscaledDeltaTime, 0.1f);
    EXPECT_NEAR(Time::realtimeSinceStartup, 3.0f, 1e-4f);
    EXPECT_NEAR(Time::unscaledTime, 3.0f, 1e-4f);
    EXPECT_EQ(Time::frameCount, 30);
}

TEST_F(TimeTest, SmoothDeltaTimeFollowsAChange) {
    Frames(5, 0.02f);
    EXPECT_FLOAT_EQ(Time::smoothDeltaTime, 0.02f);
    Frames(1, 0.04f);
    EXPECT_GT(Time::smoothDeltaTime, 0.02f);
    EXPECT_LT(Time::smoothDeltaTime, 0.04f);
    Frames(60, 0.04f);
    EXPECT_NEAR(Time::smoothDeltaTime, 0.04f, 1e-4f);
}

TEST_F(TimeTest, BadValuesAreReportedAndNeutralised) {
    Journal journal;
    Recorder* r = MakeRecorded(journal, "r");
    Frames(1, -1.0f);
    EXPECT_TRUE(Log::Contains("is not a duration"));
    EXPECT_EQ(Time::time, 0.0f);

    Time::timeScale = -2.0f;
    Frames(1, 0.1f);
    EXPECT_TRUE(Log::Contains("Time.timeScale"));
    EXPECT_EQ(Time::timeScale, 0.0f);
    EXPECT_EQ(Time::time, 0.0f);

    // Speed goes back to 1 so that time really advances; at speed 0 the missing fixed steps would
    // prove nothing about a zero step length.
    Time::timeScale = 1.0f;
    Time::fixedDeltaTime = 0.0f;
    Frames(3, 0.1f);  // must not spin forever
    EXPECT_TRUE(Log::Contains("Time.fixedDeltaTime must be above 0"));
    EXPECT_EQ(r->count["FixedUpdate"], 0);
    // One, one and three frames: bad values don't cost a frame its Update.
    EXPECT_EQ(r->count["Update"], 5);
}

TEST_F(TimeTest, ResetRestoresDefaults) {
    Time::timeScale = 0.3f;
    Time::fixedDeltaTime = 0.01f;
    // Moves frameCount and the clock off zero, so that the checks after the reset mean something.
    Frames(3);
    Runtime::Reset();
    EXPECT_EQ(Time::timeScale, 1.0f);
    EXPECT_EQ(Time::fixedDeltaTime, 0.02f);
    EXPECT_EQ(Time::maximumDeltaTime, 0.3333f);
    EXPECT_EQ(Time::frameCount, 0);
    EXPECT_EQ(Time::time, 0.0f);
}

}  // namespace

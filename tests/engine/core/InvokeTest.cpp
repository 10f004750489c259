// Delayed and repeating calls.

#include "CoreTestSupport.h"

#include "engine/core/Scheduler.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace engine;
using namespace coretest;

namespace {

// Checks when calls asked for with Invoke and InvokeRepeating run, how often, and what stops them.
// Each test asks a Recorder for calls, runs a number of frames and compares a counter or the frame
// number in which a call ran. Time::timeScale sets how fast the delays pass, and the calls belong
// to the Recorder that asked, so cancelling or destroying it ends them. The fixture makes a fresh
// owner after the base set-up.
class InvokeTest : public CoreTest {
protected:
    Journal journal;
    Recorder* owner = nullptr;
    void SetUp() override {
        CoreTest::SetUp();
        owner = MakeRecorded(journal, "owner");
    }
};

TEST_F(InvokeTest, ACallNeverRunsInTheFrameItWasAskedFor) {
    std::vector<int> ranAt;
    owner->on = [&](Recorder& self, std::string_view event) {
        // Delayed calls run after Update in a frame, so a zero delay asked for here would already
        // be due in frame 2. It has to wait for frame 3 all the same.
        if (event == "Update" && Time::frameCount == 2) self.Invoke([&] { ranAt.push_back(Time::frameCount); }, 0.0f);
    };
    Frames(4);
    EXPECT_EQ(ranAt, (std::vector<int>{3}));
}

TEST_F(InvokeTest, DelayedCallsRunWhenTheirScaledTimeHasCome) {
    int ranAt = 0;
    // At 0.1 s a frame the 0.5 s are reached in frame 5.
    owner->Invoke([&] { ranAt = Time::frameCount; }, 0.5f);
    Frames(20, 0.1f);
    EXPECT_EQ(ranAt, 5);

    ranAt = 0;
    Time::timeScale = 0.0f;
    owner->Invoke([&] { ranAt = Time::frameCount; }, 0.1f);
    Frames(20, 0.1f);
    EXPECT_EQ(ranAt, 0) << "no delayed call while paused";
    Time::timeScale = 1.0f;
    Frames(2, 0.1f);
    // Frames 1 to 20 were the first part and 21 to 40 the pause. Frame 41 is the first to add
    // scaled time, and its 0.1 s is the whole delay.
    EXPECT_EQ(ranAt, 41);
}

struct RepeatCase {
    const char* what;
    float delay;
    float rate;
    float dt;
    int frames;
    // Worked out from the due times: 0.1, 0.3, 0.5, 0.7 and 0.9 s give 5 calls within 1 s; 0, 0.5
    // and so on up to 3.0 s give 7; and a rate shorter than a frame gives one call a frame, 30 in
    // 30 frames.
    int expectedCalls;
};

class RepeatTest : public CoreTest, public ::testing::WithParamInterface<RepeatCase> {};

TEST_P(RepeatTest, CallCount) {
    const RepeatCase& c = GetParam();
    Journal journal;
    Recorder* r = MakeRecorded(journal, "r");
    int calls = 0;
    r->InvokeRepeating([&] { ++calls; }, c.delay, c.rate);
    Frames(c.frames, c.dt);
    EXPECT_EQ(calls, c.expectedCalls) << c.what;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, RepeatTest,
    ::testing::Values(RepeatCase{"every 0.2 s from 0.1 s over 1 s", 0.1f, 0.2f, 0.05f, 20, 5},
                      RepeatCase{"every 0.5 s over 3 s at 60 Hz, both ends", 0.0f, 0.5f, 1.0f / 60.0f, 180, 7},
                      RepeatCase{"rate below the frame time: once per frame", 0.0f, 0.001f, 1.0f / 60.0f, 30, 30}),
    [](const auto& info) {
        std::string name = info.param.what;
        for (char& ch : name)
            if (!isalnum(static_cast<unsigned char>(ch))) ch = '_';
        return name;
    });

TEST_F(InvokeTest, AFastRepeatingCallThatFellBehindStopsDuringAPause) {
    int calls = 0;
    owner->InvokeRepeating([&] { ++calls; }, 0.0f, 0.001f);  // the arrow-aiming rate
    Frames(10);
    Time::timeScale = 0.0f;
    // Repetitions that fell within one frame are dropped and not queued. Were they kept, the calls
    // would go on during the pause until the queue ran out.
    const int beforePause = calls;
    Frames(10);
    EXPECT_EQ(calls, beforePause) << "it must not live off a backlog of missed repetitions";
}

TEST_F(InvokeTest, CancelAllOrByTag) {
    int aim = 0, hint = 0;
    owner->InvokeRepeating([&] { ++aim; }, 0.0f, 0.001f, "LookAtTarget");
    owner->InvokeRepeating([&] { ++aim; }, 0.0f, 0.001f, "LookAtTarget");  // a second repetition
    owner->Invoke([&] { ++hint; }, 2.0f, "CloseGoToNextSpot");
    Frames(3);
    // Two repetitions over three frames make six calls: a second request with the same tag is
    // added beside the first and does not replace it.
    EXPECT_EQ(aim, 6);
    EXPECT_TRUE(owner->IsInvoking("LookAtTarget"));

    owner->CancelInvoke("LookAtTarget");
    EXPECT_FALSE(owner->IsInvoking("LookAtTarget"));
    // Without a tag the question covers every call of the owner, and the untouched
    // "CloseGoToNextSpot" is still pending.
    EXPECT_TRUE(owner->IsInvoking());
    Frames(3);
    EXPECT_EQ(aim, 6);

    owner->CancelInvoke();
    EXPECT_FALSE(owner->IsInvoking());
    Frames(200);
    EXPECT_EQ(hint, 0);
}

TEST_F(InvokeTest, CallsGoOnWhileInactiveAndDieWithTheOwner) {
    int calls = 0;
    owner->InvokeRepeating([&] { ++calls; }, 0.0f, 0.001f);
    owner->SetEnabled(false);
    owner->gameObject().SetActive(false);
    Frames(3);
    // Neither the disabled behaviour nor the inactive object holds back the calls; there is still
    // one in each frame.
    EXPECT_EQ(calls, 3);

    Object::Destroy(&owner->gameObject());
    Frames(3);
    EXPECT_EQ(calls, 3);
    // The count shows that the call was taken out of the scheduler when its owner died, and not
    // just skipped each frame.
    EXPECT_EQ(Scheduler::callCount(), 0u);
}

TEST_F(InvokeTest, ACallThatSchedulesItselfRunsOncePerFrame) {
    int calls = 0;
    std::function<void()> tick = [&] {
        ++calls;
        // Asked for from within the delayed-call phase with no delay. If the running pass picked
        // it up, the pass would never end; put off to the next frame, it gives ten calls in ten
        // frames.
        owner->Invoke(tick, 0.0f);
    };
    owner->Invoke(tick, 0.0f);
    Frames(10);
    EXPECT_EQ(calls, 10);
}

TEST_F(InvokeTest, ARepeatingCallMayCancelItself) {
    int calls = 0;
    owner->InvokeRepeating(
        [&] {
            // Cancels the very call that is running, so the scheduler must cope with an entry that
            // goes away while it is being called.
            if (++calls == 3) owner->CancelInvoke();
        },
        0.0f, 0.001f);
    Frames(10);
    EXPECT_EQ(calls, 3);
}

TEST_F(InvokeTest, ANonPositiveRateIsRefused) {
    int calls = 0;
    // Refused as a whole: not even a first call at 0 s is made, and the log says why.
    owner->InvokeRepeating([&] { ++calls; }, 0.0f, -1.0f);
    Frames(3);
    EXPECT_EQ(calls, 0);
    EXPECT_TRUE(Log::Contains("the rate must be above 0 s"));
}

}  // namespace

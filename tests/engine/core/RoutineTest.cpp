// Resumable routines: waits, nesting, and when they stop.

#include "CoreTestSupport.h"

#include "engine/core/Routine.h"
#include "engine/core/Scheduler.h"

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

using namespace engine;
using namespace coretest;

namespace {

// Checks how resumable routines owned by a behaviour start, wait, nest and stop. A test starts a
// routine on a recorder, drives the engine with Frames, then compares counters, journal lines or
// frame numbers that the routine wrote through pointers it was handed. Those targets are the
// test's own locals or fixture fields, so they have to outlive the last resumption. The fixture
// builds its owner after the base set-up has run.
class RoutineTest : public CoreTest {
protected:
    Journal journal;
    Recorder* owner = nullptr;
    void SetUp() override {
        CoreTest::SetUp();
        owner = MakeRecorded(journal, "owner");
    }
};

// Sets a flag when the routine frame holding it is destroyed.
struct FrameSentinel {
    // Shared with the test, so the flag can still be read after the frame that held this copy is
    // gone.
    std::shared_ptr<bool> destroyed;
    explicit FrameSentinel(std::shared_ptr<bool> flag) : destroyed(std::move(flag)) {}
    ~FrameSentinel() {
        if (destroyed) *destroyed = true;
    }
};

// The loop has no exit, so the frame goes away by being destroyed from outside. The increment
// follows the wait, so the count equals the number of resumptions and is still 0 right after the
// start.
Routine CountFrames(int* counter, std::shared_ptr<bool> destroyed) {
    FrameSentinel sentinel(std::move(destroyed));
    for (;;) {
        co_await NextFrame{};
        ++*counter;
    }
}

Routine MarkWhenDone(int* resumedAtFrame, float seconds, bool realtime) {
    if (realtime)
        co_await WaitForSecondsRealtime{seconds};
    else
        co_await WaitForSeconds{seconds};
    *resumedAtFrame = Time::frameCount;
}

struct WaitCase {
    const char* what;
    float timeScale;
    bool realtime;
    int expectedFrame;  // 0 = never within 100 frames of 0.1 s
};

class WaitTest : public CoreTest, public ::testing::WithParamInterface<WaitCase> {};

TEST_P(WaitTest, HalfASecondWait) {
    const WaitCase& c = GetParam();
    Journal journal;
    Recorder* r = MakeRecorded(journal, "r");
    // Half a second takes five frames of 0.1 s at normal speed. At half speed a frame adds 0.05 s,
    // hence ten; the realtime wait at double speed still needs five, where a scaled one would be
    // over by the third.
    Time::timeScale = c.timeScale;
    int resumedAt = 0;
    r->StartCoroutine(MarkWhenDone(&resumedAt, 0.5f, c.realtime));
    Frames(100, 0.1f);
    EXPECT_EQ(resumedAt, c.expectedFrame) << c.what;
}

INSTANTIATE_TEST_SUITE_P(Cases, WaitTest,
                         ::testing::Values(WaitCase{"normal speed", 1.0f, false, 5},
                                           WaitCase{"half speed", 0.5f, false, 10},
                                           WaitCase{"paused", 0.0f, false, 0},
                                           WaitCase{"realtime while paused", 0.0f, true, 5},
                                           WaitCase{"realtime at double speed", 2.0f, true, 5}),
                         [](const auto& info) {
                             // GoogleTest accepts no spaces in parameter names, so "realtime while
                             // paused" becomes realtime_while_paused.
                             std::string name = info.param.what;
                             for (char& ch : name)
                                 if (ch == ' ') ch = '_';
                             return name;
                         });

TEST_F(RoutineTest, StartRunsToTheFirstWaitAndNextFrameResumesOncePerFrame) {
    std::vector<std::string> steps;
    // The lambda captures nothing and takes its target as a parameter: parameters are copied into
    // the coroutine frame, while captures would stay in the closure object and dangle if that died
    // first.
    auto body = [](std::vector<std::string>* out) -> Routine {
        out->push_back("before");
        co_await NextFrame{};
        out->push_back("after 1");
        co_await NextFrame{};
        out->push_back("after 2");
    };
    owner->StartCoroutine(body(&steps));
    EXPECT_EQ(steps, (std::vector<std::string>{"before"}));
    Frames(1);
    EXPECT_EQ(steps.size(), 2u);
    Frames(5);
    EXPECT_EQ(steps, (std::vector<std::string>{"before", "after 1", "after 2"}));
    EXPECT_EQ(Scheduler::routineCount(), 0u) << "a finished routine is gone";
}

TEST_F(RoutineTest, ARoutineStartedDuringAFrameWaitsForTheNextOne) {
    std::vector<int> byFrame, bySeconds;
    auto nextFrameFirst = [](std::vector<int>* out) -> Routine {
        out->push_back(Time::frameCount);
        co_await NextFrame{};
        out->push_back(Time::frameCount);
        co_await WaitForSeconds{0.0f};
        out->push_back(Time::frameCount);
    };
    auto secondsFirst = [](std::vector<int>* out) -> Routine {
        out->push_back(Time::frameCount);
        co_await WaitForSeconds{0.0f};
        out->push_back(Time::frameCount);
        co_await NextFrame{};
        out->push_back(Time::frameCount);
    };
    // Both routines start inside Update of frame 2, ahead of the point in that frame where
    // routines resume. The expected 2, 3, 4 shows that they are passed over there, whichever kind
    // of wait comes first.
    owner->on = [&](Recorder& self, std::string_view event) {
        if (event != "Update" || Time::frameCount != 2) return;
        self.StartCoroutine(nextFrameFirst(&byFrame));
        self.StartCoroutine(secondsFirst(&bySeconds));
    };
    Frames(6);
    EXPECT_EQ(byFrame, (std::vector<int>{2, 3, 4}));
    EXPECT_EQ(bySeconds, (std::vector<int>{2, 3, 4})) << "even a wait of 0 s lasts until the next frame";
}

TEST_F(RoutineTest, RoutinesResumeAfterUpdateAndDelayedCalls) {
    auto body = [](Journal* j) -> Routine {
        co_await NextFrame{};
        j->Add("routine");
    };
    owner->StartCoroutine(body(&journal));
    owner->Invoke([&] { journal.Add("invoke"); }, 0.0f);
    Frames(1);
    std::vector<std::string> order;
    for (const auto& line : journal.lines)
        if (line == "owner.Update" || line == "invoke" || line == "routine" || line == "owner.LateUpdate")
            order.push_back(line);
    EXPECT_EQ(order, (std::vector<std::string>{"owner.Update", "invoke", "routine", "owner.LateUpdate"}));
}

TEST_F(RoutineTest, DeactivatingStopsRoutinesButDisablingDoesNot) {
    int frames = 0;
    auto destroyed = std::make_shared<bool>(false);
    owner->StartCoroutine(CountFrames(&frames, destroyed));
    Frames(2);
    owner->SetEnabled(false);
    Frames(2);
    EXPECT_EQ(frames, 4) << "a disabled behaviour's routine goes on";

    owner->gameObject().SetActive(false);
    EXPECT_EQ(Scheduler::routineCount(), 0u);
    owner->gameObject().SetActive(true);
    owner->SetEnabled(true);
    Frames(3);
    EXPECT_EQ(frames, 4) << "reactivation does not bring a stopped routine back";
    EXPECT_TRUE(*destroyed) << "a stopped routine's frame and locals are destroyed";
}

TEST_F(RoutineTest, DestroyingTheOwnerStopsItsRoutinesAtTheMark) {
    int frames = 0;
    auto destroyed = std::make_shared<bool>(false);
    owner->StartCoroutine(CountFrames(&frames, destroyed));
    owner->on = [&](Recorder& self, std::string_view event) {
        // Update precedes the routine step, so the mark set in frame 3 already cancels that
        // frame's resumption and leaves the two from frames 1 and 2.
        if (event == "Update" && Time::frameCount == 3) Object::Destroy(&self.gameObject());
    };
    Frames(5);
    EXPECT_EQ(frames, 2) << "no step after the owner was marked";
    EXPECT_TRUE(*destroyed);
}

TEST_F(RoutineTest, StopAllFromInsideARoutineAndStopOneById) {
    int a = 0, b = 0;
    auto stopper = [](Behaviour* self, int* count) -> Routine {
        for (;;) {
            co_await NextFrame{};
            // Stops the very routine that is running, along with its sibling; the loop gets no
            // further than count 2 although five frames pass.
            if (++*count == 2) self->StopAllCoroutines();
        }
    };
    owner->StartCoroutine(stopper(owner, &a));
    owner->StartCoroutine(CountFrames(&b, nullptr));
    Frames(5);
    EXPECT_EQ(a, 2);
    EXPECT_LE(b, 2);

    int c = 0, d = 0;
    const RoutineId first = owner->StartCoroutine(CountFrames(&c, nullptr));
    owner->StartCoroutine(CountFrames(&d, nullptr));
    EXPECT_NE(first, 0u);
    Frames(1);
    owner->StopCoroutine(first);
    Frames(2);
    EXPECT_EQ(c, 1);
    EXPECT_EQ(d, 3);
}

TEST_F(RoutineTest, NestedRoutineRunsToItsEndThenTheOuterGoesOnInTheSameStep) {
    std::vector<std::string> steps;
    auto inner = [](std::vector<std::string>* out) -> Routine {
        out->push_back("inner " + std::to_string(Time::frameCount));
        co_await NextFrame{};
        co_await NextFrame{};
        out->push_back("inner done " + std::to_string(Time::frameCount));
    };
    auto instant = [](std::vector<std::string>* out) -> Routine {
        out->push_back("instant");
        // Without this keyword the lambda would be no coroutine at all, since its body has no
        // wait.
        co_return;
    };
    // Unlike the others this one captures, namely the two inner lambdas by reference. That holds
    // because its closure and both lambdas live until the test ends, past the last resumption.
    auto outer = [&](std::vector<std::string>* out) -> Routine {
        co_await instant(out);
        co_await inner(out);
        out->push_back("outer " + std::to_string(Time::frameCount));
    };
    owner->StartCoroutine(outer(&steps));
    Frames(4);
    // The first nested routine ends without waiting and the second begins at once, so both write
    // during StartCoroutine in frame 0. Two waits later, in frame 2, the inner one ends and the
    // outer writes its line in that same frame.
    EXPECT_EQ(steps, (std::vector<std::string>{"instant", "inner 0", "inner done 2", "outer 2"}));
}

TEST_F(RoutineTest, WaitForFixedUpdateResumesAfterTheNextFixedUpdate) {
    auto body = [](Journal* j) -> Routine {
        co_await WaitForFixedUpdate{};
        j->Add("after fixed");
        co_await WaitForFixedUpdate{};
        j->Add("after fixed");
    };
    Frames(1);
    journal.Take();
    owner->StartCoroutine(body(&journal));
    Frames(1, 0.04f);  // two steps
    // The second wait begins after the first step and lasts through the second one, so the two
    // lines alternate with the steps, ahead of Update.
    EXPECT_EQ(journal.Take(), (std::vector<std::string>{"owner.FixedUpdate", "after fixed", "owner.FixedUpdate",
                                                        "after fixed", "owner.Update", "owner.LateUpdate"}));
}

TEST_F(RoutineTest, AnInactiveObjectCannotStartARoutine) {
    owner->gameObject().SetActive(false);
    int frames = 0;
    EXPECT_EQ(owner->StartCoroutine(CountFrames(&frames, nullptr)), 0u);
    EXPECT_TRUE(Log::Contains("is inactive; the routine was not started"));
    EXPECT_EQ(Scheduler::routineCount(), 0u);
}

TEST_F(RoutineTest, AThrowingRoutineEndsAndIsLogged) {
    auto thrower = []() -> Routine {
        co_await NextFrame{};
        throw std::runtime_error("bad step");
    };
    int frames = 0;
    owner->StartCoroutine(thrower());
    owner->StartCoroutine(CountFrames(&frames, nullptr));
    // The throw comes in frame 1 and must not leave Frames or cost the second routine a step: that
    // one counts three frames and is the one routine left.
    Frames(3);
    EXPECT_TRUE(Log::Contains("bad step"));
    EXPECT_EQ(frames, 3);
    EXPECT_EQ(Scheduler::routineCount(), 1u);
}

}  // namespace

// The order of one frame, as game code observes it.

#include "CoreTestSupport.h"

#include "engine/core/Ref.h"
#include "engine/core/Resources.h"
#include "engine/core/Routine.h"
#include "engine/core/RuntimeSystem.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace engine;
using namespace coretest;

namespace {

// Runs whole frames through Runtime::RunFrame or Frames and compares what a Journal collected with
// an expected sequence. Recorder behaviours write "name.Event" lines, and RecordingSystem writes
// the system-level entries into the same journal, so one list shows how engine systems and game
// callbacks interleave. The `on` hook of a Recorder lets a test create, destroy or load from
// inside a given callback. Journal::Take empties the journal, so each comparison covers only what
// happened since the one before.
class RecordingSystem : public RuntimeSystem {
public:
    explicit RecordingSystem(Journal& journal) : journal_(journal) {}
    void BeginFrame() override { journal_.Add("system.BeginFrame"); }
    void PhysicsStep(float dt) override {
        journal_.Add("system.PhysicsStep");
        // Only the latest step is kept; the test reads it after the frame to check that systems
        // get the fixed step and not the frame's own time.
        lastStep = dt;
    }
    void Render() override { journal_.Add("system.Render"); }
    float lastStep = 0.0f;

private:
    // Held by reference so that systems and behaviours write into one sequence; with separate
    // journals their relative order would be lost.
    Journal& journal_;
};

// Nothing is written until the routine resumes. Started before frame 1, it resumes in frame 1's
// routine phase, after the delayed calls. The routine keeps only a reference, so the journal has
// to outlive it.
Routine NoteAfterOneFrame(Journal& journal) {
    co_await NextFrame{};
    journal.Add("A.routine");
}

class FrameOrderTest : public CoreTest {};

TEST_F(FrameOrderTest, OneFrameRunsEveryPhaseInTheDocumentedOrder) {
    Journal journal;
    Runtime::EmplaceSystem<RecordingSystem>(journal);
    // Registering builds nothing. B comes into being when the scene phase runs this builder, which
    // is why B.Awake closes the list of frame 1.
    SceneManager::RegisterScene("Next", [&](Scene&) { MakeRecorded(journal, "B"); });

    Recorder* a = MakeRecorded(journal, "A");
    // Awake and OnEnable run inside MakeRecorded, before any frame. Taking them here keeps them
    // out of the list for the frame.
    EXPECT_EQ(journal.Take(), (std::vector<std::string>{"A.Awake", "A.OnEnable"}));
    a->Invoke([&] { journal.Add("A.invoke"); }, 0.0f);
    a->StartCoroutine(NoteAfterOneFrame(journal));
    // Both requests are made mid-frame and take effect later: the load asked for in Update and the
    // destroy asked for in LateUpdate show up only after system.Render, the destroy first although
    // it was asked for last.
    a->on = [&](Recorder& self, std::string_view event) {
        if (event == "Update") SceneManager::LoadScene("Next", LoadSceneMode::Additive);
        if (event == "LateUpdate") Object::Destroy(&self.gameObject());
    };

    Runtime::RunFrame(0.04f);  // two fixed steps

    const std::vector<std::string> expected = {
        "system.BeginFrame",                                              // input
        "A.Start",                                                        // start phase
        "system.PhysicsStep", "A.FixedUpdate",                            // fixed step 1
        "system.PhysicsStep", "A.FixedUpdate",                            // fixed step 2
        "A.Update",                                                       //
        "A.invoke", "A.routine",                                          // delayed calls, routines
        "A.LateUpdate",                                                   //
        "system.Render",                                                  //
        "A.OnDisable", "A.OnDestroy",                                     // destroy phase
        "B.Awake", "B.OnEnable",                                          // scene phase
    };
    EXPECT_EQ(journal.Take(), expected);
    // The 0.04 s frame was cut into two steps of 0.02 s, and each step runs the systems before the
    // FixedUpdate of the behaviours.
    EXPECT_FLOAT_EQ(Runtime::GetSystem<RecordingSystem>()->lastStep, 0.02f);

    // B woke at the end of frame 1, so its Start falls in this frame, ahead of the physics step. A
    // frame of 0.02 s gives exactly one step, which also shows that no time was left over from
    // frame 1. A is gone and adds no lines.
    Runtime::RunFrame(0.02f);
    EXPECT_EQ(journal.Take(), (std::vector<std::string>{"system.BeginFrame", "B.Start", "system.PhysicsStep",
                                                        "B.FixedUpdate", "B.Update", "B.LateUpdate",
                                                        "system.Render"}));
}

// Start comes before an object's first FixedUpdate and Update, at the start of the frame after the
// one in which it was made (or of the first frame, for objects made before it).
struct CreationCase {
    // Used in three ways: compared with the event names of the Recorder, matched against the
    // special phases set up in the test body, and turned into the name of the test case.
    const char* createdIn;  // where the host makes the new object during frame 1
    int startFrame;
};

class CreationTimingTest : public CoreTest, public ::testing::WithParamInterface<CreationCase> {};

TEST_P(CreationTimingTest, StartPrecedesTheFirstPerFrameCall) {
    const CreationCase& c = GetParam();
    Journal journal;
    Recorder* made = nullptr;
    // Makes one object at most, however often the chosen phase comes round, so that firstFrame
    // describes a single object.
    auto make = [&] {
        if (!made) made = MakeRecorded(journal, "made");
    };
    SceneManager::RegisterScene("Built", [&](Scene&) { make(); });

    const std::string phase = c.createdIn;
    // This has to come before the host is made and before any frame runs; it is the one case that
    // expects Start in frame 1.
    if (phase == "before the first frame") make();
    Recorder* host = MakeRecorded(journal, "host");
    host->on = [&](Recorder& self, std::string_view event) {
        // The host acts in frame 1 only. Its own Awake and OnEnable come before that frame and are
        // passed over here.
        if (Time::frameCount != 1) return;
        if (event == phase) make();
        // The OnDestroy case needs the host to die in frame 1. Destroying it in LateUpdate brings
        // the OnDestroy event later in the same frame, and the comparison above then calls make().
        if (event == "LateUpdate" && phase == "OnDestroy") Object::Destroy(&self.gameObject());
        if (event == "Update" && phase == "scene builder") SceneManager::LoadScene("Built", LoadSceneMode::Additive);
    };
    if (phase == "delayed call") host->Invoke(make, 0.0f);  // asked before frame 1: runs in frame 1
    // The lambda captures nothing and takes fn as a parameter, because a coroutine copies its
    // parameters into its own frame. Captures would stay in the temporary closure, which is gone
    // by the time the routine resumes.
    if (phase == "routine") host->StartCoroutine([](decltype(make) fn) -> Routine {
        co_await NextFrame{};
        fn();
    }(make));

    // At 0.02 s each frame has exactly one fixed step, so FixedUpdate can be tied to a frame
    // number as firmly as Update.
    Frames(3, 0.02f);
    ASSERT_NE(made, nullptr);
    // Start, FixedUpdate and Update must all first arrive in the same frame. at() throws for an
    // event that never came, so a missing call fails the test too.
    EXPECT_EQ(made->firstFrame.at("Start"), c.startFrame);
    EXPECT_EQ(made->firstFrame.at("FixedUpdate"), c.startFrame);
    EXPECT_EQ(made->firstFrame.at("Update"), c.startFrame);
    std::vector<std::string> order;
    // rfind with position 0 is a prefix test, which drops the host's lines; the first three lines
    // of the new object are enough to show that Start follows Awake and OnEnable.
    for (const auto& line : journal.lines)
        if (line.rfind("made.", 0) == 0 && order.size() < 3) order.push_back(line);
    EXPECT_EQ(order, (std::vector<std::string>{"made.Awake", "made.OnEnable", "made.Start"}));
}

INSTANTIATE_TEST_SUITE_P(Phases, CreationTimingTest,
                         ::testing::Values(CreationCase{"before the first frame", 1}, CreationCase{"Start", 2},
                                           CreationCase{"FixedUpdate", 2}, CreationCase{"Update", 2},
                                           CreationCase{"delayed call", 2}, CreationCase{"routine", 2},
                                           CreationCase{"LateUpdate", 2},
                                           CreationCase{"OnDestroy", 2}, CreationCase{"scene builder", 2}),
                         [](const auto& info) {
                             // Test names may hold only letters, digits and underscores, so
                             // "before the first frame" becomes "before_the_first_frame".
                             std::string name = info.param.createdIn;
                             for (char& ch : name)
                                 if (ch == ' ') ch = '_';
                             return name;
                         });

TEST_F(FrameOrderTest, BehavioursMadeDuringAPassJoinTheNextFrame) {
    Journal journal;
    Recorder* host = MakeRecorded(journal, "host");
    int made = 0;
    host->on = [&](Recorder&, std::string_view event) {
        // The cap bounds the number of children if the pass were ever to keep feeding itself.
        if (event == "Update" && made < 50) {
            ++made;
            MakeRecorded(journal, "child");
        }
    };
    Frames(1);
    EXPECT_EQ(journal.Count("child.Update"), 0) << "a behaviour made in Update must not get Update in that pass";
    Frames(1);
    // Two children exist by now, one made in each frame, and both write under the same name. Only
    // the first has had its Start and Update, so a count of 1 also shows that the second is still
    // waiting.
    EXPECT_EQ(journal.Count("child.Update"), 1);
    EXPECT_EQ(journal.Count("child.Start"), 1);
}

TEST_F(FrameOrderTest, ApplicationMessagesReachAwakeBehavioursOnActiveObjects) {
    Journal journal;
    Recorder* active = MakeRecorded(journal, "active");
    Recorder* disabled = MakeRecorded(journal, "disabled");
    // Switched off only after it was made, so it has already had its Awake and still counts as a
    // receiver.
    disabled->SetEnabled(false);
    GameObject* hidden = GameObject::Create("hidden");
    // Deactivated before the component is added, so that Recorder never gets Awake and must not
    // receive the messages.
    hidden->SetActive(false);
    hidden->AddComponent<Recorder>(journal, "hidden");
    (void)active;
    journal.Take();

    Runtime::SendApplicationPause(true);
    Runtime::SendApplicationQuit();
    EXPECT_EQ(journal.Take(),
              (std::vector<std::string>{"active.Pause", "disabled.Pause", "active.Quit", "disabled.Quit"}));
}

TEST_F(FrameOrderTest, ADestroyFromAPhysicsStepOnlyMarks) {
    Journal journal;
    Recorder* crate = MakeRecorded(journal, "crate");
    const Ref<GameObject> crateRef(&crate->gameObject());
    struct Crusher : RuntimeSystem {
        Ref<GameObject> target;
        bool sawItAlive = false;
        void PhysicsStep(float) override {
            // The Ref stays true for a marked object, so the second step of the 0.04 s frame asks
            // for the same destroy again. The single OnDestroy expected below covers that as well.
            if (!target) return;
            sawItAlive = true;
            Object::Destroy(target.get());  // as a contact handler would
        }
    };
    // A frame of zero length lets the crate have its Start before the system exists, leaving only
    // the effects of the destroy to be journaled later.
    Frames(1, 0.0f);
    Runtime::EmplaceSystem<Crusher>().target = crateRef;
    journal.Take();
    // The first physics step comes before the first FixedUpdate, so the crate is marked before it
    // could get any call in this frame.
    Runtime::RunFrame(0.04f);
    EXPECT_TRUE(Runtime::GetSystem<Crusher>()->sawItAlive);
    EXPECT_EQ(journal.Take(), (std::vector<std::string>{"crate.OnDisable", "crate.OnDestroy"}))
        << "no FixedUpdate or Update once marked; destroyed at the end of the frame";
    EXPECT_FALSE(crateRef);
}

TEST_F(FrameOrderTest, SystemRemovedDuringAFrameFinishesTheFrameSafely) {
    Journal journal;
    struct SelfRemoving : RuntimeSystem {
        Journal& journal;
        explicit SelfRemoving(Journal& j) : journal(j) {}
        void BeginFrame() override {
            journal.Add("remover.BeginFrame");
            Runtime::RemoveSystem(*this);
            // Reads a member after the removal, so the system object has to stay alive until its
            // own callback has returned.
            journal.Add("remover.still-here");
        }
        void Render() override { journal.Add("remover.Render"); }
    };
    Runtime::EmplaceSystem<SelfRemoving>(journal);
    Runtime::EmplaceSystem<RecordingSystem>(journal);
    Runtime::RunFrame(0.0f);
    Runtime::RunFrame(0.0f);
    // The removed system gets no Render even in the frame of its removal, while the system after
    // it still gets its BeginFrame: removing during the pass skips nobody. Frames of 0 s have no
    // physics step.
    EXPECT_EQ(journal.Take(), (std::vector<std::string>{"remover.BeginFrame", "remover.still-here", "system.BeginFrame",
                                                        "system.Render", "system.BeginFrame", "system.Render"}));
    EXPECT_EQ(Runtime::GetSystem<SelfRemoving>(), nullptr);
}

}  // namespace

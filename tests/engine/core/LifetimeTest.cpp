// Destruction: deferred to the end of the frame, children with parents, Refs going false.

#include "CoreTestSupport.h"

#include "engine/core/ObjectRegistry.h"
#include "engine/core/Ref.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace engine;
using namespace coretest;

namespace {

// Follows objects from the Destroy call, which only marks them, to the destroy phase at the end of
// the frame, where callbacks run and Refs go false. Most tests make Recorders, ask for a destroy
// either between frames or from a callback, run the frames needed and then check the Refs, the
// journal or the registry's live count. Because marking and freeing are separate steps, pointers
// and Refs to a marked object stay usable until that phase.
class LifetimeTest : public CoreTest {};

TEST_F(LifetimeTest, RefsStayTrueUntilTheDestroyPhaseThenGoFalse) {
    Journal journal;
    Recorder* victim = MakeRecorded(journal, "victim");
    Ref<GameObject> objectRef(&victim->gameObject());
    Ref<Recorder> componentRef(victim);
    Ref<Transform> transformRef(&victim->transform());
    bool aliveInLateUpdate = false;

    Recorder* killer = MakeRecorded(journal, "killer");
    killer->on = [&](Recorder&, std::string_view event) {
        // Runs in frame 1, so the LateUpdate check below falls between the mark and the actual
        // destruction.
        if (event == "Update") Object::Destroy(objectRef.get());
        if (event == "LateUpdate") aliveInLateUpdate = objectRef && componentRef && objectRef->name == "victim";
    };
    Frames(1);

    EXPECT_TRUE(aliveInLateUpdate) << "a destroyed object stays readable until the end of the frame";
    EXPECT_FALSE(objectRef);
    EXPECT_FALSE(componentRef) << "a component's Ref goes false with its GameObject";
    EXPECT_FALSE(transformRef);
    // A Ref whose target is gone must read as null in comparisons too, not only when tested as a
    // bool.
    EXPECT_TRUE(objectRef == nullptr);
    EXPECT_TRUE(componentRef == Ref<Recorder>()) << "a dead Ref compares equal to an empty one";
}

TEST_F(LifetimeTest, AMarkedObjectGetsNoMoreFrameCallsButItsDestroyCallbacksOnce) {
    Journal journal;
    Recorder* first = MakeRecorded(journal, "first");
    Recorder* second = MakeRecorded(journal, "second");
    first->on = [&](Recorder& self, std::string_view event) {
        // Frame 1 is left alone so that Start is over and the journal can be emptied; frame 2 then
        // holds only the calls of interest.
        if (event != "Update" || Time::frameCount != 2) return;
        Object::Destroy(&second->gameObject());  // later in the same pass
        Object::Destroy(&self.gameObject());     // itself, mid-callback
        // The repeated request neither moves the object in the destroy order nor brings a second
        // OnDestroy: second still goes before first.
        Object::Destroy(&second->gameObject());  // twice is harmless
    };
    Frames(1);
    journal.Take();
    Frames(1);
    // No second.Update, no LateUpdate for either; destroyed in the order asked for.
    EXPECT_EQ(journal.Take(), (std::vector<std::string>{"first.FixedUpdate", "second.FixedUpdate", "first.Update",
                                                        "second.OnDisable", "second.OnDestroy", "first.OnDisable",
                                                        "first.OnDestroy"}));
}

TEST_F(LifetimeTest, ChildrenAreDestroyedWithTheirParent) {
    Journal journal;
    Recorder* parent = MakeRecorded(journal, "parent");
    Recorder* child = MakeRecorded(journal, "child");
    Recorder* grandchild = MakeRecorded(journal, "grandchild");
    // Parents are set after creation, so the subtree is found through the transforms and not
    // through the order in which the objects were made.
    child->transform().SetParent(&parent->transform());
    grandchild->transform().SetParent(&child->transform());
    Recorder* bystander = MakeRecorded(journal, "bystander");
    const Ref<GameObject> refs[] = {&parent->gameObject(), &child->gameObject(), &grandchild->gameObject()};

    Object::Destroy(&parent->gameObject());
    EXPECT_TRUE(child->isMarkedForDestroy()) << "the subtree is marked at the call";
    Frames(1);

    for (const auto& ref : refs) EXPECT_FALSE(ref);
    for (const char* name : {"parent", "child", "grandchild"})
        EXPECT_EQ(journal.Count(std::string(name) + ".OnDestroy"), 1) << name;
    EXPECT_EQ(journal.Count("bystander.OnDestroy"), 0);
    // The unrelated object has its normal frame, which shows that the mark spreads down the
    // hierarchy only.
    EXPECT_EQ(bystander->count["Update"], 1);
}

TEST_F(LifetimeTest, ARecycledSlotDoesNotReviveAnOldRef) {
    GameObject* old = GameObject::Create("old");
    const Ref<GameObject> oldRef(old);
    Object::Destroy(old);
    Frames(1);
    std::vector<GameObject*> fresh;
    // Several new objects make it likely that one takes the freed slot. The old Ref must stay
    // false and differ from each of them, so it needs more than the slot to recognise its target.
    for (int i = 0; i < 10; ++i) fresh.push_back(GameObject::Create("fresh"));
    EXPECT_FALSE(oldRef);
    for (GameObject* go : fresh) EXPECT_FALSE(oldRef == go);
}

TEST_F(LifetimeTest, DestroysAskedForByDestroyCallbacksFinishInTheSameFrame) {
    Journal journal;
    Recorder* a = MakeRecorded(journal, "a");
    Recorder* b = MakeRecorded(journal, "b");
    Recorder* c = MakeRecorded(journal, "c");
    const Ref<GameObject> bRef(&b->gameObject()), cRef(&c->gameObject());
    a->on = [&](Recorder&, std::string_view event) {
        // Asked for while the destroy phase is already running. a brings down b and b brings down
        // c, so the phase has to go on until no request is left for one frame to clear all three.
        if (event == "OnDestroy") Object::Destroy(bRef.get());
    };
    b->on = [&](Recorder&, std::string_view event) {
        if (event == "OnDestroy") Object::Destroy(cRef.get());
    };
    Object::Destroy(&a->gameObject());
    Frames(1);
    EXPECT_FALSE(bRef);
    EXPECT_FALSE(cRef);
}

TEST_F(LifetimeTest, ObjectsMadeUnderADyingObjectByItsCallbacksGoWithIt) {
    // Taken before the test makes anything, so that the dying object, its late child and their
    // components must all be gone for the counts to match.
    const std::size_t baseline = ObjectRegistry::liveCount();
    Journal journal;
    Recorder* dying = MakeRecorded(journal, "dying");
    dying->on = [&](Recorder& self, std::string_view event) {
        // The child is added while its parent is being destroyed, after the subtree was marked, so
        // marking at the call cannot have covered it. It still wakes and has to be cleaned up in
        // the same phase.
        if (event == "OnDestroy") self.gameObject().AddChild("late child")->AddComponent<Recorder>(journal, "late");
    };
    Object::Destroy(&dying->gameObject());
    Frames(1);
    EXPECT_EQ(journal.Count("late.Awake"), 1);
    EXPECT_EQ(journal.Count("late.OnDestroy"), 1) << "an awake newcomer gets its OnDestroy too";
    EXPECT_EQ(ObjectRegistry::liveCount(), baseline) << "nothing may be left behind";
}

TEST_F(LifetimeTest, DelayedDestroyCountsScaledTime) {
    GameObject* go = GameObject::Create("timed");
    const Ref<GameObject> ref(go);
    Time::timeScale = 0.5f;
    // Each 0.1 s frame adds 0.05 s of scaled time: nine frames make 0.45 s, which is short of the
    // delay, and the tenth reaches 0.5 s.
    Object::Destroy(go, 0.5f);  // 1 s of frames at half speed
    Frames(9, 0.1f);
    EXPECT_TRUE(ref);
    Frames(1, 0.1f);
    EXPECT_FALSE(ref);

    GameObject* paused = GameObject::Create("paused");
    const Ref<GameObject> pausedRef(paused);
    Object::Destroy(paused, 0.1f);
    // Set only after the request, so a delay already pending must stop counting as well.
    Time::timeScale = 0.0f;
    Frames(100, 0.1f);
    EXPECT_TRUE(pausedRef) << "no scaled time passes while paused";
}

TEST_F(LifetimeTest, DestroyingAComponentLeavesItsObject) {
    Journal journal;
    Recorder* r = MakeRecorded(journal, "r");
    // The reference stays usable after the frame because only the component is destroyed, not its
    // object.
    GameObject& go = r->gameObject();
    const Ref<Recorder> ref(r);
    Object::Destroy(r);
    Frames(1);
    EXPECT_FALSE(ref);
    EXPECT_EQ(go.GetComponent<Recorder>(), nullptr);
    // What is left is the Transform, which counts as a component and belongs to the object for its
    // whole life.
    EXPECT_EQ(go.componentCount(), 1u);
    EXPECT_EQ(journal.Count("r.OnDestroy"), 1);
    EXPECT_EQ(journal.Count("r.Update"), 0);
}

TEST_F(LifetimeTest, ATransformCannotBeDestroyedOnItsOwn) {
    GameObject* go = GameObject::Create("keeper");
    const Ref<GameObject> ref(go);
    // Refused with a log line, and the object itself is left alone too.
    Object::Destroy(&go->transform());
    Frames(1);
    EXPECT_TRUE(ref);
    EXPECT_TRUE(Log::Contains("a Transform cannot be destroyed"));
}

TEST_F(LifetimeTest, DestroyCallbacksFollowWhatTheBehaviourHadReceived) {
    Journal journal;
    GameObject* neverActive = GameObject::Create("neverActive");
    // Deactivated before the component is added, so this Recorder never gets Awake.
    neverActive->SetActive(false);
    neverActive->AddComponent<Recorder>(journal, "neverActive");
    Recorder* wasActive = MakeRecorded(journal, "wasActive");
    // This one had Awake and OnEnable, and the deactivation brings its OnDisable now. The Take
    // below drops all three, leaving only what the destroy adds.
    wasActive->gameObject().SetActive(false);
    journal.Take();

    Object::Destroy(neverActive);
    Object::Destroy(&wasActive->gameObject());
    Frames(1);
    EXPECT_EQ(journal.Take(), (std::vector<std::string>{"wasActive.OnDestroy"}))
        << "no OnDestroy without Awake, no OnDisable when already disabled";
}

TEST_F(LifetimeTest, LookupsSkipMarkedObjectsWhileHeldPointersStillWork) {
    Journal journal;
    Recorder* r = MakeRecorded(journal, "Marked");
    r->gameObject().tag = "Spot";
    // No frame follows, so the object is marked but not yet freed. Searches by name, tag and type
    // must pass over it, while a component lookup through a held pointer still finds it.
    Object::Destroy(&r->gameObject());
    EXPECT_EQ(GameObject::Find("Marked"), nullptr);
    EXPECT_EQ(GameObject::FindWithTag("Spot"), nullptr);
    EXPECT_EQ(Object::FindObjectOfType<Recorder>(), nullptr);
    EXPECT_EQ(r->gameObject().GetComponent<Recorder>(), r);
}

TEST_F(LifetimeTest, ResetFreesEverything) {
    Journal journal;
    for (int i = 0; i < 20; ++i) MakeRecorded(journal, "r")->gameObject().AddChild("child");
    // Included to show that Reset also frees objects that are meant to survive scene loads.
    Object::DontDestroyOnLoad(GameObject::Create("kept"));
    Frames(2);
    Runtime::Reset();
    EXPECT_EQ(ObjectRegistry::liveCount(), 0u);
    EXPECT_EQ(journal.Count("r.OnDestroy"), 0) << "teardown runs no game code";
}

TEST_F(LifetimeTest, RefsConvertToBaseTypesAndCompareByTarget) {
    Journal journal;
    Recorder* r = MakeRecorded(journal, "r");
    const Ref<Recorder> derived(r);
    // A Ref to a derived type converts by itself to one of its base type, and the two compare
    // equal because they share a target.
    const Ref<Behaviour> base = derived;
    EXPECT_EQ(base.get(), r);
    EXPECT_TRUE(base == derived);
    EXPECT_TRUE(derived == r);
    Ref<Recorder> copy = derived;
    // Empties this one handle; the object and the other Refs to it are unaffected.
    copy.reset();
    EXPECT_FALSE(copy);
    EXPECT_TRUE(derived);
}

}  // namespace

// Awake, OnEnable and OnDisable as objects are made, activated, enabled and moved.

#include "CoreTestSupport.h"

#include "engine/core/BuildScope.h"
#include "engine/core/Resources.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace engine;
using namespace coretest;

namespace {

class ActivationTest : public CoreTest {};

TEST_F(ActivationTest, AwakeWaitsUntilTheObjectIsFirstActiveInTheHierarchy) {
    Journal journal;
    GameObject* parent = GameObject::Create("parent");
    parent->SetActive(false);
    GameObject* child = parent->AddChild("child");
    // Adding a component to an active object would run Awake at once; here the inactive parent
    // holds it back although the child's own flag is set.
    child->AddComponent<Recorder>(journal, "child");
    EXPECT_TRUE(child->activeSelf());
    EXPECT_FALSE(child->activeInHierarchy());
    EXPECT_TRUE(journal.lines.empty());

    parent->SetActive(true);
    // Take also empties the journal, so the next comparison sees only the events raised after this
    // point.
    EXPECT_EQ(journal.Take(), (std::vector<std::string>{"child.Awake", "child.OnEnable"}));
    parent->SetActive(false);
    parent->SetActive(true);
    EXPECT_EQ(journal.Take(), (std::vector<std::string>{"child.OnDisable", "child.OnEnable"})) << "Awake only once";
}

// One hierarchy root > mid > leaf, a sequence of changes, and what each must raise.
TEST_F(ActivationTest, SetActiveRaisesEventsThroughTheSubtreeWhoseStateChanges) {
    Journal journal;
    Recorder* root = MakeRecorded(journal, "root");
    Recorder* mid = MakeRecorded(journal, "mid");
    Recorder* leaf = MakeRecorded(journal, "leaf");
    mid->transform().SetParent(&root->transform());
    leaf->transform().SetParent(&mid->transform());
    // Drops the events raised while building the hierarchy, so that step 0 starts from an empty
    // journal.
    journal.Take();
    GameObject* objects[] = {&root->gameObject(), &mid->gameObject(), &leaf->gameObject()};

    struct Step {
        int object;  // 0 root, 1 mid, 2 leaf
        bool active;
        std::vector<std::string> expected;
    };
    // The steps build on one another. An object's own flag outlives its parent's changes: leaf is
    // switched off in step 4, so step 6 reports just root and mid; step 7 sets its flag again
    // without an event, and step 8 then enables all three, parents before children.
    const std::vector<Step> steps = {
        {1, false, {"mid.OnDisable", "leaf.OnDisable"}},
        {0, false, {"root.OnDisable"}},  // mid's subtree is already inactive
        {1, true, {}},                   // still under an inactive root
        {0, true, {"root.OnEnable", "mid.OnEnable", "leaf.OnEnable"}},
        {2, false, {"leaf.OnDisable"}},
        {2, false, {}},  // no change, no event
        {0, false, {"root.OnDisable", "mid.OnDisable"}},
        {2, true, {}},
        {0, true, {"root.OnEnable", "mid.OnEnable", "leaf.OnEnable"}},
    };
    for (std::size_t i = 0; i < steps.size(); ++i) {
        objects[steps[i].object]->SetActive(steps[i].active);
        EXPECT_EQ(journal.Take(), steps[i].expected) << "step " << i;
    }
}

TEST_F(ActivationTest, EnabledFlagGatesOnEnableStartAndUpdates) {
    Journal journal;
    GameObject* go = GameObject::Create("go");
    go->SetActive(false);
    Recorder* r = go->AddComponent<Recorder>(journal, "r");
    // Clearing the flag while the object is still inactive means the component is already disabled
    // when activation reaches it.
    r->SetEnabled(false);
    go->SetActive(true);
    EXPECT_EQ(journal.Take(), (std::vector<std::string>{"r.Awake"})) << "Awake runs for a disabled component";
    // Two frames give a disabled component every chance to receive Start or Update; neither may
    // reach it.
    Frames(2);
    EXPECT_TRUE(journal.lines.empty());

    r->SetEnabled(true);
    EXPECT_EQ(journal.Take(), (std::vector<std::string>{"r.OnEnable"}));
    Frames(1);
    EXPECT_EQ(r->count["Start"], 1);
    r->SetEnabled(false);
    r->SetEnabled(true);
    Frames(1);
    EXPECT_EQ(r->count["Start"], 1) << "Start only once";
    // One update comes from the frame after the first enabling and one from the frame after the
    // off-and-on switch. The two frames spent disabled add nothing.
    EXPECT_EQ(r->count["Update"], 2);
}

TEST_F(ActivationTest, DisablingInAwakeMeansNoOnEnable) {
    struct ShyBehaviour : Behaviour {
        int enables = 0;
        // The object is active, so this runs inside AddComponent; the enabled flag has to be
        // looked at after Awake returns for the change to count.
        void Awake() override { SetEnabled(false); }
        void OnEnable() override { ++enables; }
    };
    ShyBehaviour* shy = GameObject::Create("shy")->AddComponent<ShyBehaviour>();
    // Running a frame shows that OnEnable is skipped altogether and not merely postponed.
    Frames(1);
    EXPECT_EQ(shy->enables, 0);
    EXPECT_FALSE(shy->isActiveAndEnabled());
}

TEST_F(ActivationTest, ReparentingUnderAnInactiveParentDisables) {
    Journal journal;
    GameObject* hidden = GameObject::Create("hidden");
    hidden->SetActive(false);
    Recorder* r = MakeRecorded(journal, "r");
    journal.Take();
    // The object's own active flag is not touched; it is the new parent's state that makes it
    // inactive in the hierarchy.
    r->transform().SetParent(&hidden->transform());
    EXPECT_EQ(journal.Take(), (std::vector<std::string>{"r.OnDisable"}));
    // With no parent the object depends on its own flag again, which is still set. Awake has
    // already run, so only OnEnable follows.
    r->transform().SetParent(nullptr);
    EXPECT_EQ(journal.Take(), (std::vector<std::string>{"r.OnEnable"}));
}

// A behaviour that needs its wired field in Awake, as game components do.
struct Wired : Behaviour {
    // Points to a string owned by the test, which must outlive this component's Awake; null means
    // nothing is written.
    std::string* seenInAwake = nullptr;
    std::string label;
    glm::vec3 positionInAwake{-1.0f};
    Transform* parentInAwake = nullptr;
    void Awake() override {
        // Writes the label as it is at this moment, so a component woken before its label was set
        // leaves a bare ";" in the string.
        if (seenInAwake) *seenInAwake += label + ";";
        positionInAwake = transform().position();
        parentInAwake = transform().parent();
    }
};

TEST_F(ActivationTest, BuildersWireFieldsBeforeAwake) {
    std::string seen;
    SceneManager::RegisterScene("Level", [&](Scene&) {
        auto* a = GameObject::Create("a")->AddComponent<Wired>();
        a->seenInAwake = &seen;
        a->label = "a";
        auto* b = GameObject::Create("b")->AddComponent<Wired>();
        b->seenInAwake = &seen;
        b->label = "b";
        // Creating b must not wake a, which is fully wired by now and would leave "a;" in the
        // string.
        EXPECT_TRUE(seen.empty()) << "no Awake while the builder runs";
    });
    SceneManager::LoadScene("Level");
    Frames(1);
    // An Awake run inside AddComponent would have found seenInAwake still null and written
    // nothing, so this exact text also rules out waking too early.
    EXPECT_EQ(seen, "a;b;") << "Awake after the builder, in creation order";
}

TEST_F(ActivationTest, AnInnerScopeAwakesOnlyItsOwnObjects) {
    std::string seen;
    Resources::RegisterTemplate("Inner", [&](Scene& scene) {
        // Creates the object in the scene handed to the template instead of relying on the default
        // one.
        GameObject* go = GameObject::Create("inner", &scene);
        auto* w = go->AddComponent<Wired>();
        w->seenInAwake = &seen;
        w->label = "inner";
        return go;
    });
    {
        // While this scope is open, objects made directly in it wait for Awake; they wake when it
        // closes at the end of the block.
        BuildScope outer;
        auto* w = GameObject::Create("outer")->AddComponent<Wired>();
        w->seenInAwake = &seen;
        Resources::Instantiate("Inner");
        // The outer component already has its string but no label, so waking it together with the
        // inner one would add a stray ";" here.
        EXPECT_EQ(seen, "inner;") << "an instantiated template is awake when Instantiate returns";
        w->label = "outer";  // wired after the inner template: Awake must still see it
    }
    // Closing the outer scope wakes its own object and does not wake the inner one a second time.
    EXPECT_EQ(seen, "inner;outer;");
}

}  // namespace

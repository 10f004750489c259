// Scene loads (at the end of the frame), objects kept across them, and lookups by name.

#include "CoreTestSupport.h"

#include "engine/core/ObjectRegistry.h"
#include "engine/core/Ref.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace engine;
using namespace coretest;

namespace {

// Checks when scene changes take hold, which objects live through them, and how objects are looked
// up. Register ties a scene name to a builder that logs its run and puts one recorded object into
// the scene under construction. LoadScene queues a request for a known name; a test then runs a
// frame, at whose end the builder runs, and reads the result from the loaded names, the journal or
// a lookup. Without that frame nothing has changed yet.
class SceneTest : public CoreTest {
protected:
    Journal journal;
    std::vector<std::string> built;  // scene builders that ran, in order

    void Register(const std::string& name, const std::string& objectName) {
        // The builder runs later, at the end of a frame, so both strings are captured by value; it
        // also holds the fixture, which has to outlive the registration.
        SceneManager::RegisterScene(name, [this, name, objectName](Scene& scene) {
            built.push_back(name);
            EXPECT_EQ(SceneManager::CreationTarget().name(), name);
            MakeRecorded(journal, objectName);  // no scene named: goes to the one being built
            // Exactly one root proves both that the scene began empty and that the object created
            // without naming a scene landed here.
            EXPECT_EQ(scene.rootCount(), 1u);
        });
    }
    static std::vector<std::string> LoadedNames() {
        std::vector<std::string> names;
        for (int i = 0; i < SceneManager::sceneCount(); ++i) names.push_back(SceneManager::GetSceneAt(i)->name());
        return names;
    }
};

TEST_F(SceneTest, SingleLoadReplacesEverythingAtTheEndOfTheFrame) {
    Register("Menu", "menuObject");
    Register("Level1", "levelObject");
    SceneManager::LoadScene("Menu");
    Frames(1);
    Scene* menu = SceneManager::GetActiveScene();
    ASSERT_EQ(menu->name(), "Menu");
    // A Ref turns false once its object is destroyed, which the test reads after the load; a raw
    // pointer would dangle there.
    const Ref<GameObject> menuObject(GameObject::Find("menuObject"));
    ASSERT_TRUE(menuObject);

    bool stillThereInLateUpdate = false;
    // The request is made in Update and the lookup in LateUpdate of the same frame, so a load that
    // acted at once would make the lookup fail.
    menuObject->GetComponent<Recorder>()->on = [&](Recorder&, std::string_view event) {
        if (event == "Update") SceneManager::LoadScene("Level1");
        if (event == "LateUpdate") stillThereInLateUpdate = GameObject::Find("menuObject") != nullptr;
    };
    journal.Take();
    Frames(1);
    EXPECT_TRUE(stillThereInLateUpdate);
    EXPECT_FALSE(menuObject);
    EXPECT_EQ(journal.Count("menuObject.OnDestroy"), 1);
    EXPECT_EQ(LoadedNames(), (std::vector<std::string>{"Level1"}));
    EXPECT_EQ(SceneManager::GetActiveScene()->name(), "Level1");
    EXPECT_FALSE(menu->isLoaded()) << "a kept Scene pointer stays valid and says it is unloaded";
    EXPECT_EQ(menu->rootCount(), 0u);
    EXPECT_NE(GameObject::Find("levelObject"), nullptr);
}

TEST_F(SceneTest, AdditiveLoadKeepsTheActiveScene) {
    Register("Level3", "level");
    Register("Camping", "tent");
    SceneManager::LoadScene("Level3");
    Frames(1);
    SceneManager::LoadScene("Camping", LoadSceneMode::Additive);
    Frames(1);
    EXPECT_EQ(LoadedNames(), (std::vector<std::string>{"Level3", "Camping"}));
    EXPECT_EQ(SceneManager::GetActiveScene()->name(), "Level3");
    EXPECT_EQ(GameObject::Find("tent")->scene()->name(), "Camping");

    ASSERT_TRUE(SceneManager::SetActiveScene(SceneManager::GetSceneByName("Camping")));
    EXPECT_EQ(GameObject::Create("made later")->scene()->name(), "Camping");

    // Unloads the scene that is active at the moment, so the active role has to pass to the one
    // left over, Level3.
    ASSERT_TRUE(SceneManager::UnloadScene("Camping"));
    Frames(1);
    EXPECT_EQ(LoadedNames(), (std::vector<std::string>{"Level3"}));
    EXPECT_EQ(SceneManager::GetActiveScene()->name(), "Level3");
    EXPECT_EQ(GameObject::Find("tent"), nullptr);
    EXPECT_FALSE(SceneManager::UnloadScene("Level3")) << "the last scene stays";
}

TEST_F(SceneTest, AnUnknownSceneIsALoggedErrorAndChangesNothing) {
    Register("Menu", "menuObject");
    SceneManager::LoadScene("Menu");
    Frames(1);
    EXPECT_FALSE(SceneManager::LoadScene("Level99"));
    Frames(1);
    EXPECT_TRUE(Log::Contains("no scene named 'Level99'"));
    EXPECT_EQ(LoadedNames(), (std::vector<std::string>{"Menu"}));
    EXPECT_NE(GameObject::Find("menuObject"), nullptr);
}

TEST_F(SceneTest, KeptObjectsSurviveSingleLoads) {
    Register("A", "a");
    Register("B", "b");
    SceneManager::LoadScene("A");
    Frames(1);
    GameObject* keeper = GameObject::Create("keeper");
    keeper->AddChild("keeperChild");
    Object::DontDestroyOnLoad(keeper);
    GameObject* child = GameObject::Find("a")->AddChild("nested");
    // Refused with a log line because the object has a parent; it stays in scene A and goes down
    // with it.
    Object::DontDestroyOnLoad(child);
    EXPECT_TRUE(Log::Contains("is not a root object"));

    SceneManager::LoadScene("B");
    Frames(1);
    ASSERT_NE(GameObject::Find("keeper"), nullptr);
    EXPECT_EQ(GameObject::Find("keeper/keeperChild")->scene()->name(), "DontDestroyOnLoad");
    EXPECT_EQ(GameObject::Find("nested"), nullptr);
    EXPECT_EQ(SceneManager::sceneCount(), 1) << "DontDestroyOnLoad is not counted";
}

// The shared-owner pattern: the first owner registers itself and is kept; a later scene's copy
// finds a live instance in Awake and removes its own object.
struct Owner : Behaviour {
    static inline Ref<Owner> instance;
    static inline int awakes = 0;
    void Awake() override {
        ++awakes;
        // Leaves before touching instance, so the first owner remains the registered one. The
        // check for a live instance lets a new owner take over once the earlier one has been
        // destroyed.
        if (instance && instance != this) {
            Destroy(&gameObject());
            return;
        }
        instance = this;
        DontDestroyOnLoad(&gameObject());
    }
};

TEST_F(SceneTest, ALaterDuplicateOwnerRemovesItselfInTheSameFrame) {
    Owner::instance.reset();
    Owner::awakes = 0;
    // Both scenes build the same owner; the copy from Level1 finds the kept one in Awake. Two
    // awakes with one survivor prove that the copy did run.
    for (const char* name : {"Menu", "Level1"})
        SceneManager::RegisterScene(name, [](Scene&) { GameObject::Create("Owner")->AddComponent<Owner>(); });
    SceneManager::LoadScene("Menu");
    Frames(1);
    Owner* first = Owner::instance.get();
    ASSERT_NE(first, nullptr);

    SceneManager::LoadScene("Level1");
    Frames(1);
    EXPECT_EQ(Owner::awakes, 2);
    EXPECT_EQ(Owner::instance.get(), first);
    EXPECT_EQ(Object::FindObjectsOfType<Owner>().size(), 1u);
    EXPECT_EQ(SceneManager::GetActiveScene()->rootCount(), 0u) << "the duplicate is gone by the end of the frame";
    EXPECT_EQ(GameObject::Find("Owner"), &first->gameObject());
    Owner::instance.reset();
}

TEST_F(SceneTest, SceneLoadedListenersRunAfterAwakeAndBeforeStart) {
    Register("Level1", "levelObject");
    SceneManager::AddSceneLoadedListener([&](Scene& scene, LoadSceneMode mode) {
        journal.Add("loaded " + scene.name() + (mode == LoadSceneMode::Single ? " single" : " additive"));
    });
    SceneManager::LoadScene("Level1");
    Frames(2);
    // Needs at least four journal lines. The load happens at the end of the first frame, so the
    // second is there to bring Start.
    const std::vector<std::string> head(journal.lines.begin(), journal.lines.begin() + 4);
    EXPECT_EQ(head, (std::vector<std::string>{"levelObject.Awake", "levelObject.OnEnable", "loaded Level1 single",
                                              "levelObject.Start"}));
}

TEST_F(SceneTest, ASingleLoadMakesEarlierRequestsOfTheFrameMoot) {
    Register("Env", "env");
    Register("Level2", "level");
    Register("Hud", "hud");
    SceneManager::LoadScene("Env", LoadSceneMode::Additive);
    SceneManager::LoadScene("Level2");
    SceneManager::LoadScene("Level2");  // asked again, as the loading screen does each frame
    SceneManager::LoadScene("Hud", LoadSceneMode::Additive);
    Frames(1);
    // Env was asked for before the single load and its builder doesn't run at all. The repeated
    // Level2 is built once, and Hud, asked for afterwards, is added on top.
    EXPECT_EQ(built, (std::vector<std::string>{"Level2", "Hud"}));
    EXPECT_EQ(LoadedNames(), (std::vector<std::string>{"Level2", "Hud"}));
}

TEST_F(SceneTest, ALoadAskedForWhileLoadingWaitsForTheNextFrame) {
    Register("Level2", "level");
    SceneManager::RegisterScene("Loading", [&](Scene&) {
        built.push_back("Loading");
        // Asked for from within a builder, while a load is under way. Handling it at once would
        // skip past Loading within one frame; as it is, Loading stays for a frame and Level2
        // follows.
        SceneManager::LoadScene("Level2");
    });
    SceneManager::LoadScene("Loading");
    Frames(1);
    EXPECT_EQ(LoadedNames(), (std::vector<std::string>{"Loading"}));
    Frames(1);
    EXPECT_EQ(LoadedNames(), (std::vector<std::string>{"Level2"}));
}

TEST_F(SceneTest, FindByPathNameAndTag) {
    SceneManager::RegisterScene("MainMenu", [](Scene&) {
        GameObject* canvas = GameObject::Create("Canvas");
        GameObject* garage = canvas->AddChild("GaragePanel");
        garage->AddChild("BuyButton");
        GameObject* paint = garage->AddChild("ColorUpgrades");
        // Differs from BuyButton in the case of its first letter alone: lookups are
        // case-sensitive, so BuyButton is unique while buyButton exists twice.
        paint->AddChild("Panel")->AddChild("buyButton")->tag = "Paint";
        garage->AddChild("RimUpgrades")->AddChild("buyButton");
        GameObject* hidden = canvas->AddChild("Hidden");
        hidden->AddChild("secret");
        hidden->SetActive(false);
        GameObject::Create("Root")->AddChild("Canvas");
    });
    SceneManager::LoadScene("MainMenu");
    Frames(1);

    struct Case {
        const char* path;
        const char* expectedParent;  // null: nothing found
    };
    // A path names an object and some of its ancestors in order, with gaps allowed. Canvas alone
    // fits two objects, yet Canvas/GaragePanel/BuyButton fits one, as the rest of the path
    // decides. Empty paths and empty segments find nothing.
    const Case cases[] = {
        {"BuyButton", "GaragePanel"},
        {"Canvas/GaragePanel/BuyButton", "GaragePanel"},
        {"ColorUpgrades/buyButton", "Panel"},  // a descendant, not only a child
        {"RimUpgrades/buyButton", "RimUpgrades"},
        {"buyButton", nullptr},                // two of them
        {"Canvas", nullptr},                   // a root and a child share the name
        {"/Canvas/BuyButton", "GaragePanel"},  // pinned to the root
        {"Root/Canvas", "Root"},
        {"secret", nullptr},                   // inactive
        {"Canvas/Nope", nullptr},
        {"", nullptr},
        {"Canvas//BuyButton", nullptr},
    };
    for (const Case& c : cases) {
        GameObject* found = GameObject::Find(c.path);
        if (!c.expectedParent) {
            EXPECT_EQ(found, nullptr) << c.path;
            continue;
        }
        ASSERT_NE(found, nullptr) << c.path;
        // Compares the parent's name, since the found names repeat. A case expecting a root object
        // can't go in this table: it has no parent to ask.
        EXPECT_EQ(found->transform().parent()->gameObject().name, c.expectedParent) << c.path;
    }
    EXPECT_TRUE(Log::Contains("'buyButton' matches 2 active objects"));
    EXPECT_EQ(GameObject::FindWithTag("Paint"), GameObject::Find("ColorUpgrades/buyButton"));
    // Twelve objects are built; less the one tagged Paint and the two inactive ones, Hidden and
    // secret, nine remain.
    EXPECT_EQ(GameObject::FindGameObjectsWithTag("Untagged").size(), 9u) << "active ones only";
}

TEST_F(SceneTest, ObjectsMadeByOnDestroyDuringALoadDoNotOutliveIt) {
    Register("A", "a");
    Register("B", "b");
    Register("C", "c");
    SceneManager::LoadScene("A");
    Frames(1);
    SceneManager::LoadScene("B", LoadSceneMode::Additive);
    Frames(1);
    // B's object makes a farewell object in the active scene A, which may already be emptied.
    GameObject::Find("b")->GetComponent<Recorder>()->on = [&](Recorder&, std::string_view event) {
        if (event == "OnDestroy") MakeRecorded(journal, "farewell");
    };
    // Taken with a and b alive. The load removes six entries and adds three for c; a surviving
    // farewell object would add three more and bring the count back to this value.
    const std::size_t before = ObjectRegistry::liveCount();
    SceneManager::LoadScene("C");
    Frames(1);
    EXPECT_EQ(journal.Count("farewell.OnDestroy"), 1);
    EXPECT_EQ(GameObject::Find("farewell"), nullptr);
    // a and b (object + transform + recorder each) are gone; c came in their place.
    EXPECT_EQ(ObjectRegistry::liveCount(), before - 3);
}

TEST_F(SceneTest, CreatingInAnUnloadedSceneFallsBackToTheCurrentOne) {
    Register("A", "a");
    Register("B", "b");
    SceneManager::LoadScene("A");
    Frames(1);
    Scene* a = SceneManager::GetActiveScene();
    SceneManager::LoadScene("B");
    Frames(1);
    // The pointer to the unloaded scene may still be passed, but that scene takes no new objects:
    // the call logs this and uses the active scene B.
    GameObject* go = GameObject::Create("late", a);
    EXPECT_EQ(go->scene()->name(), "B");
    EXPECT_TRUE(Log::Contains("is not loaded"));
}

}  // namespace

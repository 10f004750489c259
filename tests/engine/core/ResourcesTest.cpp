// Text assets under the content root, and templates.

#include "CoreTestSupport.h"

#include "engine/core/Resources.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

using namespace engine;
using namespace coretest;

namespace fs = std::filesystem;

namespace {

// Checks how Resources finds text files below a content root and how registered templates become
// objects in a scene. For each test the fixture builds a small folder tree on disk, with one file
// placed beside the root, and removes it afterwards. The text tests compare LoadText results and
// the log; the template tests register a builder, instantiate it and look at what the new
// components saw in Awake.
class ResourcesTest : public CoreTest {
protected:
    fs::path base;  // holds the content root and a file beside it
    fs::path root;

    void SetUp() override {
        CoreTest::SetUp();
        // The test name is part of the path, so that tests running at the same time do not share a
        // folder.
        base = fs::temp_directory_path() /
               ("parkline-core-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "-" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // A run that was cut short never reached TearDown; its leftovers must not be found by this
        // one.
        fs::remove_all(base);
        root = base / "content";
        fs::create_directories(root / "DataJsons");
        Write(root / "DataJsons" / "CARDATA.json", "{\"cars\":[]}");
        Write(root / "lang" / "words.txt", "words as text");
        // The same name with both endings pins which one is tried first.
        Write(root / "both.json", "json wins");
        Write(root / "both.txt", "txt loses");
        Write(root / "exact.csv", "exact name");
        Write(root / "empty.json", "");
        // A real file outside the root, so that a path which does get out would return its text
        // and not just fail to find anything.
        Write(base / "secret.txt", "outside");
        Resources::SetContentRoot(root);
    }
    void TearDown() override {
        fs::remove_all(base);
        CoreTest::TearDown();
    }
    static void Write(const fs::path& p, const std::string& text) {
        // Makes missing folders as needed, so files can be written in any order.
        fs::create_directories(p.parent_path());
        // Binary mode keeps the bytes as given, and the temporary stream closes the file at the
        // end of the statement, before a test can read it.
        std::ofstream(p, std::ios::binary) << text;
    }
};

TEST_F(ResourcesTest, TextIsFoundByJsonTxtOrExactName) {
    struct Case {
        const char* path;
        // An optional keeps an empty text apart from a missing one: "empty" gives "", while
        // "DataJsons/LEVELDATA" gives no value.
        std::optional<std::string> expected;
    };
    const Case cases[] = {
        {"DataJsons/CARDATA", "{\"cars\":[]}"},
        {"lang/words", "words as text"},
        {"both", "json wins"},
        {"exact.csv", "exact name"},
        {"empty", ""},
        {"DataJsons/LEVELDATA", std::nullopt},
        {"DataJsons", std::nullopt},  // a folder is not a text
    };
    for (const Case& c : cases) EXPECT_EQ(Resources::LoadText(c.path), c.expected) << c.path;
    EXPECT_TRUE(Log::Lines().empty()) << "a missing text is not an error by itself";
}

TEST_F(ResourcesTest, PathsLeavingTheContentRootAreRefused) {
    // Covers climbing out directly and by way of a real folder, an absolute path, an empty path, a
    // bare "..", a backslash and a drive letter. The backslash path is refused although a file
    // matches it once the separators are changed.
    const char* cases[] = {"../secret", "DataJsons/../../secret", "/etc/hostname", "", "..", "DataJsons\\CARDATA",
                           "C:/Windows/win"};
    for (const char* path : cases) {
        // Cleared for each path, so that "refused" must come from this path and not from an
        // earlier one.
        Log::Clear();
        EXPECT_EQ(Resources::LoadText(path), std::nullopt) << path;
        EXPECT_TRUE(Log::Contains("refused")) << path;
    }
}

TEST_F(ResourcesTest, ALinkPointingOutsideTheRootIsRefused) {
    std::error_code ec;
    // The name "sneaky" looks harmless as text, so the check has to follow the link to see where
    // the file really lies.
    fs::create_symlink(base / "secret.txt", root / "sneaky.txt", ec);
    // Some systems or accounts cannot create links; the test is then skipped and not failed.
    if (ec) GTEST_SKIP() << "no symlinks here: " << ec.message();
    EXPECT_EQ(Resources::LoadText("sneaky"), std::nullopt);
    EXPECT_TRUE(Log::Contains("leads outside the content folder"));
}

TEST_F(ResourcesTest, UnknownTemplateIsALoggedNull) {
    EXPECT_FALSE(Resources::HasTemplate("CarPrefabs/Nope"));
    EXPECT_EQ(Resources::Instantiate("CarPrefabs/Nope"), nullptr);
    EXPECT_TRUE(Log::Contains("no template at 'CarPrefabs/Nope'"));

    // A second way to fail: the template exists, but its builder returns null. The caller gets
    // null again, with a different log line.
    Resources::RegisterTemplate("Empty", [](Scene&) -> GameObject* { return nullptr; });
    EXPECT_EQ(Resources::Instantiate("Empty"), nullptr);
    EXPECT_TRUE(Log::Contains("template 'Empty' made no object"));
}

struct Placed : Behaviour {
    int wired = 0;
    // Stays at -1 until Awake has run, which tells "not awake yet" from "awake with nothing
    // wired".
    int wiredInAwake = -1;
    glm::vec3 positionInAwake{0.0f};
    Transform* parentInAwake = nullptr;
    // Copies what is visible at this moment, because checks made after Instantiate returns could
    // not tell when each value was set.
    void Awake() override {
        wiredInAwake = wired;
        positionInAwake = transform().position();
        parentInAwake = transform().parent();
    }
};

TEST_F(ResourcesTest, AwakeSeesTheWiredFieldsAndTheFinalPlacement) {
    Resources::RegisterTemplate("CarPrefabs/Hatch", [](Scene& scene) {
        GameObject* car = GameObject::Create("Hatch", &scene);
        // wired is set only after AddComponent has returned, yet Awake must see 7. Awake is
        // therefore held back until the builder is done and the object has been placed.
        car->AddChild("Body")->AddComponent<Placed>()->wired = 7;
        car->AddComponent<Placed>()->wired = 3;
        return car;
    });
    ASSERT_TRUE(Resources::HasTemplate("CarPrefabs/Hatch"));

    // glm::quat takes w first, so this is the identity rotation.
    GameObject* car = Resources::Instantiate("CarPrefabs/Hatch", {4, 0, 9}, glm::quat(1, 0, 0, 0));
    ASSERT_NE(car, nullptr);
    auto* placed = car->GetComponent<Placed>();
    EXPECT_EQ(placed->wiredInAwake, 3);
    EXPECT_EQ(placed->positionInAwake, glm::vec3(4, 0, 9));
    EXPECT_EQ(car->transform().Find("Body")->gameObject().GetComponent<Placed>()->wiredInAwake, 7);

    GameObject* spot = GameObject::Create("SpawnPoint");
    spot->transform().SetPosition({-1, 2, -3});
    GameObject* second = Resources::Instantiate("CarPrefabs/Hatch", spot->transform());
    ASSERT_NE(second, nullptr);
    // The parent is already set when Awake runs. The new object sits at its parent's origin, which
    // makes its world position that of the spawn point.
    EXPECT_EQ(second->GetComponent<Placed>()->parentInAwake, &spot->transform());
    EXPECT_EQ(second->GetComponent<Placed>()->positionInAwake, glm::vec3(-1, 2, -3));

    spot->SetActive(false);
    GameObject* hidden = Resources::Instantiate("CarPrefabs/Hatch", spot->transform());
    EXPECT_EQ(hidden->GetComponent<Placed>()->wiredInAwake, -1) << "no Awake under an inactive parent";
    // Activating the parent delivers the Awake that was held back, and the wired value is still
    // there for it to see.
    spot->SetActive(true);
    EXPECT_EQ(hidden->GetComponent<Placed>()->wiredInAwake, 3);
}

TEST_F(ResourcesTest, TemplatesGoToTheSceneBeingBuilt) {
    Resources::RegisterTemplate("SceneElements/Arrow", [](Scene& scene) { return GameObject::Create("Arrow", &scene); });
    SceneManager::RegisterScene("Base", [](Scene&) {});
    // The builder passes no scene on; Instantiate has to pick the one being built. With Base
    // already loaded, an arrow put into the scene loaded first would show up as the wrong name
    // below.
    SceneManager::RegisterScene("Env", [](Scene&) { Resources::Instantiate("SceneElements/Arrow"); });
    SceneManager::LoadScene("Base");
    // A load is carried out in the scene phase of a frame, so each LoadScene needs a frame before
    // its result can be checked.
    Frames(1);
    SceneManager::LoadScene("Env", LoadSceneMode::Additive);
    Frames(1);
    ASSERT_NE(GameObject::Find("Arrow"), nullptr);
    EXPECT_EQ(GameObject::Find("Arrow")->scene()->name(), "Env");
}

}  // namespace

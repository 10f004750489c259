// Finding controls by the names a script uses, and the reasons given when that fails.

#include "UiTestSupport.h"

#include "engine/ui/UiPath.h"

using namespace engine;
using namespace uitest;

namespace {

// A small tree with the name "buyButton" twice and one branch switched off, enough to tell apart a
// unique, an ambiguous, an inactive and a missing match.
class UiPathTest : public UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        // Canvas / GaragePanel / ColorUpgrades / buyButton, and a second buyButton in RimUpgrades.
        Canvas& canvas = MakeCanvas();
        RectTransform& garage = Box(canvas, "GaragePanel", {0, 0}, {100, 100});
        MakeButton(Box(garage, "ColorUpgrades", {0, 0}, {100, 100}), "buyButton", {0, 0}, {10, 10});
        MakeButton(Box(garage, "RimUpgrades", {0, 0}, {100, 100}), "buyButton", {0, 0}, {10, 10});
        RectTransform& pause = Box(canvas, "pausedPanel", {0, 0}, {100, 100});
        MakeButton(pause, "ResumeGame", {0, 0}, {10, 10});
        // The panel is switched off and not the button, so "ResumeGame" is inactive only through
        // its parent. The failure test expects the message to name that parent.
        pause.gameObject().SetActive(false);
        MakeButton(canvas, "playButton", {0, 0}, {10, 10});
    }
};

TEST_F(UiPathTest, PathsAndUniqueBareNamesFindTheirObject) {
    struct Case {
        const char* path;
        const char* found;  // full path of the object
    };
    // The searched path may be shorter than the real one, but the result is compared by its full
    // path, so finding the wrong "buyButton" would not pass.
    const Case cases[] = {
        {"playButton", "Canvas/playButton"},
        {"ColorUpgrades/buyButton", "Canvas/GaragePanel/ColorUpgrades/buyButton"},
        {"Canvas/RimUpgrades/buyButton", "Canvas/GaragePanel/RimUpgrades/buyButton"},  // descendants, not only children
        {"/Canvas/playButton", "Canvas/playButton"},
    };
    for (const Case& c : cases) {
        const UiPath::Lookup found = UiPath::Find(c.path);
        ASSERT_TRUE(found) << c.path << ": " << found.error;
        EXPECT_EQ(UiPath::Of(*found.object), c.found);
    }
}

TEST_F(UiPathTest, FailuresSayWhatIsWrong) {
    struct Case {
        const char* path;
        std::vector<const char*> mentions;
    };
    // "GaragePanel/ResumeGame" joins two names that both exist, but the button is under
    // "pausedPanel", so the path must fail as missing and not as inactive.
    const Case cases[] = {
        {"buyButton", {"matches 2 active objects", "ColorUpgrades/buyButton", "RimUpgrades/buyButton"}},
        {"ResumeGame", {"is inactive", "'pausedPanel' above it is switched off"}},
        {"pausedPanel", {"is inactive", "it is switched off"}},
        {"GaragePanel/ResumeGame", {"no object at 'GaragePanel/ResumeGame'"}},
        {"BuyButton", {"no object at"}},  // names are exact
        {"/playButton", {"no object at"}},  // not a root
        {"Canvas//playButton", {"malformed"}},
        {"", {"malformed"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        const UiPath::Lookup found = UiPath::Find(c.path);
        EXPECT_FALSE(found);
        // Each fragment is looked for on its own, so the order in which the two candidates are
        // listed does not matter.
        for (const char* text : c.mentions) EXPECT_NE(found.error.find(text), std::string::npos) << found.error;
    }
}

}  // namespace

/*
 * Drives a BackButtonManager with scripted Escape taps and checks which back buttons get clicked.
 * SetUp builds the panels and buttons, wires them into the manager and wakes it. Each button's
 * listener appends its name to the shared clicks list. PressEscape empties that list, taps the
 * key, runs frames and returns what was clicked, so a test only arranges which panels are open and
 * compares the names and their order.
 */
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "game/menu/BackButtonManager.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"
#include "engine/input/InputSystem.h"
#include "engine/input/ScriptedInputSource.h"
#include "engine/ui/Button.h"

namespace {

using Clicks = std::vector<std::string>;

// Three panels, each with its back button inside it, a career panel with a season panel and its
// own back action, and a wheel panel; the Escape key goes through the real input path.
class BackButtonManagerTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        engine::Runtime::Reset();
        engine::Log::SetEcho(false);
        auto& input = engine::Runtime::EmplaceSystem<engine::InputSystem>();
        keys = &input.AddSource(std::make_unique<engine::ScriptedInputSource>());
        engine::GameObject* object = engine::GameObject::Create("BackButtonManager");
        // The manager sleeps while its lists and panel references are filled and is switched on
        // last, so it never runs a frame half wired.
        object->SetActive(false);
        back = object->AddComponent<BackButtonManager>();
        for (const char* name : {"popup", "settings", "modes"}) {
            engine::GameObject* panel = engine::GameObject::Create(name);
            panel->SetActive(false);
            back->panelsWithBackButton.emplace_back(panel);
            // Panel and button are paired by position: index 0 is popup, 1 settings, 2 modes. The
            // tests use these numbers, so reordering the names changes what they mean.
            back->backButtons.emplace_back(ButtonIn(*panel, std::string(name) + "Back"));
        }
        engine::GameObject* carrier = engine::GameObject::Create("carrier");
        carrier->SetActive(false);
        back->carrierPanel = engine::Ref<engine::GameObject>(carrier);
        engine::GameObject* season = engine::GameObject::Create("season");
        // Unlike the other panels, season is not switched off here; it shows as soon as its parent
        // carrier is opened. A test that needs it closed has to close it itself.
        season->transform().SetParent(&carrier->transform());
        back->seasonPanel = engine::Ref<engine::GameObject>(season);
        back->specialBackButton = engine::Ref<engine::Button>(ButtonIn(*carrier, "special"));
        engine::GameObject* wheel = engine::GameObject::Create("wheel");
        wheel->SetActive(false);
        back->luckyWheelPanel = engine::Ref<engine::GameObject>(wheel);
        object->SetActive(true);
        Frame();
    }

    void TearDown() override { engine::Runtime::Reset(); }

    engine::Button* ButtonIn(engine::GameObject& parent, const std::string& name)
    {
        engine::GameObject* object = engine::GameObject::Create(name);
        object->transform().SetParent(&parent.transform());
        auto* button = object->AddComponent<engine::Button>();
        // The listener keeps a pointer to the fixture and its own copy of the name. The buttons
        // must therefore not outlive the fixture, which the reset in TearDown ensures.
        button->onClick.AddListener([this, name] { clicks.push_back(name); });
        return button;
    }

    engine::GameObject& Panel(int i) { return *back->panelsWithBackButton[static_cast<size_t>(i)]; }

    // One tap of the back key, and what it clicked.
    Clicks PressEscape()
    {
        // Clearing first means a test can tap several times and each result holds that tap alone.
        // Two frames pass before the list is read, so a click made in the second one is still
        // counted.
        clicks.clear();
        keys->KeyTap(engine::KeyCode::Escape);
        Frame();
        Frame();
        return clicks;
    }

    static void Frame() { engine::Runtime::RunFrame(1.0f / 60.0f); }

    BackButtonManager* back = nullptr;
    engine::ScriptedInputSource* keys = nullptr;
    Clicks clicks;
};

TEST_F(BackButtonManagerTest, TheFirstOpenPanelOfTheListIsTheOneThatGoesBack)
{
    struct Case {
        std::vector<int> open;
        Clicks clicked;
    };
    // Position in the list decides, not the number of open panels: with 1 and 2 open, entry 1 is
    // reached first, so settingsBack is clicked and modesBack is not.
    const Case cases[] = {
        {{}, {}},
        {{2}, {"modesBack"}},
        {{1, 2}, {"settingsBack"}},
        {{0, 1, 2}, {"popupBack"}},
    };
    for (const Case& c : cases) {
        // The panels are shared by all rows, so closing them first keeps a row independent of the
        // one before it.
        for (int i = 0; i < 3; ++i) Panel(i).SetActive(false);
        for (int i : c.open) Panel(i).SetActive(true);
        EXPECT_EQ(PressEscape(), c.clicked) << c.open.size() << " open";
    }
}

TEST_F(BackButtonManagerTest, NoKeyNoClick)
{
    Panel(0).SetActive(true);
    for (int i = 0; i < 3; ++i) Frame();
    EXPECT_TRUE(clicks.empty());
}

TEST_F(BackButtonManagerTest, TheCareerPanelsOwnBackRunsForEachEntryTriedWhileItsSeasonPanelIsClosed)
{
    Panel(2).SetActive(true);
    back->carrierPanel->SetActive(true);
    back->seasonPanel->SetActive(false);
    // Entries 0, 1 and 2 are tried in turn, and each try clicks special first because season is
    // closed. Only entry 2 is open, which gives three specials and then modesBack.
    EXPECT_EQ(PressEscape(), (Clicks{"special", "special", "special", "modesBack"}));
    back->seasonPanel->SetActive(true);
    EXPECT_EQ(PressEscape(), (Clicks{"modesBack"}));
}

TEST_F(BackButtonManagerTest, AButtonOutsideItsPanelIsNeverClicked)
{
    engine::GameObject* stray = engine::GameObject::Create("elsewhere");
    // Entry 1 now pairs the settings panel with a button parented elsewhere. Both settings and
    // modes are open, yet nothing is clicked: the mismatched entry uses up the press instead of
    // passing it on to modes.
    back->backButtons[1] = engine::Ref<engine::Button>(ButtonIn(*stray, "strayBack"));
    Panel(1).SetActive(true);
    Panel(2).SetActive(true);
    EXPECT_EQ(PressEscape(), Clicks{});
}

TEST_F(BackButtonManagerTest, AGreyedOutBackButtonDoesNothingAsATapWouldNot)
{
    Panel(0).SetActive(true);
    back->backButtons[0]->interactable = false;
    EXPECT_EQ(PressEscape(), Clicks{});
}

TEST_F(BackButtonManagerTest, SilentDuringTheMenuTourAndWhileTheWheelSpinsOnItsOpenPanel)
{
    Panel(0).SetActive(true);
    bool touring = true;
    // Both hooks capture locals by reference, so flipping the local changes the answer without
    // installing the hook again. They are valid only while the test body runs.
    back->isTutorialRunning = [&] { return touring; };
    EXPECT_EQ(PressEscape(), Clicks{});
    touring = false;

    bool spinning = true;
    back->isWheelSpinning = [&] { return spinning; };
    // The popup stays open throughout, so silence can come only from the wheel. It takes both
    // conditions: spinning with the panel closed clicks popupBack, and so does an open panel with
    // the wheel at rest.
    back->luckyWheelPanel->SetActive(true);
    EXPECT_EQ(PressEscape(), Clicks{});
    back->luckyWheelPanel->SetActive(false);  // spinning, but its panel is closed
    EXPECT_EQ(PressEscape(), (Clicks{"popupBack"}));
    back->luckyWheelPanel->SetActive(true);
    spinning = false;
    EXPECT_EQ(PressEscape(), (Clicks{"popupBack"}));
}

TEST_F(BackButtonManagerTest, TheFirstManagerStaysRegistered)
{
    EXPECT_EQ(BackButtonManager::instance.get(), back);
    engine::GameObject::Create("second")->AddComponent<BackButtonManager>();
    EXPECT_EQ(BackButtonManager::instance.get(), back);
}

}  // namespace

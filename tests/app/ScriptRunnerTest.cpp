/*
 * Runs short scripts against a live menu and checks their effect on clicks, labels, preferences,
 * time and the autopilot switch. The fixture builds the menu over an in-memory preference store.
 * Its helper parses a script, runs it with a runner that advances the runtime by one fixed frame
 * per step, and keeps the runner's error for the test to print. The prelude test bypasses that
 * helper and passes a step that only counts, so it can tell which commands consume frames.
 */
#include "app/ScriptRunner.h"
#include "autopilot/AutopilotSwitch.h"

#include "../engine/ui/UiTestSupport.h"
#include "engine/core/Time.h"
#include "engine/prefs/MemoryPreferenceStore.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/ui/Text.h"

namespace {

// A small menu: a visible panel with a button that writes a label, and a hidden panel.
class ScriptRunnerTest : public uitest::UiLoopTest {
protected:
    // The base fixture is set up first and torn down last, so the menu and the store live inside
    // its lifetime. A new store for each test keeps keys set by one script out of the next.
    void SetUp() override {
        UiLoopTest::SetUp();
        engine::PlayerPrefs::Install(std::make_unique<engine::MemoryPreferenceStore>());
        engine::Canvas& canvas = MakeCanvas();
        engine::Image& panel = Panel(canvas, "MainMenuPanel", {0, 0}, {1920, 1080});
        engine::Button& ok = MakeButton(panel, "playButton", {100, 100}, {300, 120});
        label = Box(panel, "userCashText", {600, 100}, {400, 80}).gameObject().AddComponent<engine::Text>();
        label->text = "0";
        // The handler leaves two traces, a count and a label: one click gives clicks = 1 and the
        // text "5000".
        ok.onClick.AddListener([this] {
            ++clicks;
            label->text = std::to_string(clicks * 5000);
        });
        engine::Image& hidden = Panel(canvas, "EULAPanel", {0, 0}, {800, 600});
        MakeButton(hidden, "AcceptEULA", {10, 10}, {200, 80});
        // Only the panel is switched off. Its button is inactive through the parent alone, which
        // the scripts below rely on.
        hidden.gameObject().SetActive(false);
        Frames(2);
    }
    void TearDown() override {
        engine::PlayerPrefs::Install(nullptr);
        UiLoopTest::TearDown();
    }

    // Parses and runs `text`, returning whether the run succeeded. A parse failure is recorded
    // with EXPECT because ASSERT needs a function that returns void.
    bool Play(const std::string& text) {
        auto parsed = Script::Parse(text);
        EXPECT_TRUE(parsed.ok) << parsed.error;
        // The frame length goes to both the runtime step and the runner; the two must agree, or
        // the runner's idea of elapsed time would drift from the engine's clock.
        ScriptRunner runner(*script, [] { engine::Runtime::RunFrame(uitest::kFrame); }, uitest::kFrame);
        bool ok = runner.Run(parsed.commands);
        // The runner dies on return, so its message is copied into the fixture.
        error = runner.error();
        return ok;
    }

    engine::Text* label = nullptr;
    int clicks = 0;
    std::string error;
};

TEST_F(ScriptRunnerTest, ClicksChecksAndPrefsActOnTheLiveGame) {
    // Objects are found by path (MainMenuPanel/playButton) or by bare name (userCashText). The
    // stored 12.5 matches 12.50, so numbers are not compared as plain text.
    ASSERT_TRUE(Play("click MainMenuPanel/playButton\n"
                     "frames 1\n"
                     "expect text userCashText 5000\n"
                     "expect active MainMenuPanel true\n"
                     "expect active EULAPanel false\n"
                     "expect active EULAPanel/AcceptEULA false\n"
                     "set pref PlayerCoin float 12.5\n"
                     "expect pref PlayerCoin 12.50\n"
                     "set pref UserName string Ayşe\n"
                     "expect pref UserName Ayşe\n"))
        << error;
    EXPECT_EQ(clicks, 1);
}

TEST_F(ScriptRunnerTest, WaitAdvancesSimulatedTimeInWholeFrames) {
    const float before = engine::Time::time;
    ASSERT_TRUE(Play("wait 0.5\n")) << error;
    // Whole frames may overshoot the half second by up to one frame. The second check rules out
    // stopping short, with 1e-4 left for float rounding.
    EXPECT_NEAR(engine::Time::time - before, 0.5f, uitest::kFrame);
    EXPECT_GE(engine::Time::time - before, 0.5f - 1e-4f);
}

TEST_F(ScriptRunnerTest, StopsAtTheFirstFailureAndSaysWhy) {
    struct Case {
        const char* script;
        const char* expected;
    };
    // Rows share one fixture, so preferences written by one row stay for the next. The first row
    // also carries a valid click on its second line, which must not run once the first line has
    // failed.
    const Case cases[] = {
        {"click EULAPanel/AcceptEULA\nclick playButton", "line 1 (click)"},
        {"expect text userCashText 100", "expected userCashText to read \"100\", found \"0\""},
        {"expect active EULAPanel true", "expected EULAPanel active, found it inactive"},
        {"expect active NoSuchPanel false", "there is no object NoSuchPanel"},
        {"expect pref PlayerCoin 5000", "expected PlayerCoin = 5000, found no such key"},
        {"set pref Coins int 3\nexpect pref Coins 4", "line 2 (expect): expected Coins = 4, found 3"},
        {"key down Hyperdrive", "no key is called \"Hyperdrive\""},
        {"expect text MainMenuPanel x", "MainMenuPanel shows no text"},
    };
    for (const Case& c : cases) {
        EXPECT_FALSE(Play(c.script)) << c.script;
        // `expected` is a fragment, so the text around it is free to change.
        EXPECT_NE(error.find(c.expected), std::string::npos) << c.script << " -> " << error;
    }
    // Zero after all the rows shows that the click following the failed line never reached the
    // button.
    EXPECT_EQ(clicks, 0);
}

TEST_F(ScriptRunnerTest, QuitEndsTheScriptWithoutRunningTheRest) {
    // Quitting counts as success, so Play returns true although a command is left over.
    ASSERT_TRUE(Play("quit\nclick playButton\n")) << error;
    EXPECT_EQ(clicks, 0);
}

// The switch is what puts the autopilot on a level; a run without one gets one from the script.
TEST_F(ScriptRunnerTest, AutopilotOnAndOffFlipTheRunsSwitch) {
    // Starting with no switch proves that the one found later came from the script.
    ASSERT_EQ(engine::Runtime::GetSystem<AutopilotSwitch>(), nullptr);
    ASSERT_TRUE(Play("autopilot on\n")) << error;
    auto* pilot = engine::Runtime::GetSystem<AutopilotSwitch>();
    ASSERT_NE(pilot, nullptr);
    EXPECT_TRUE(pilot->on);
    ASSERT_TRUE(Play("autopilot off\nframes 1\n")) << error;
    // Turning it off must flip the same object, not replace or remove it; the pointer taken
    // earlier is still being read.
    EXPECT_EQ(engine::Runtime::GetSystem<AutopilotSwitch>(), pilot);
    EXPECT_FALSE(pilot->on);
}

// The leading `set pref` lines are the store a script prepares: they run before any frame, and
// nothing after the first other command belongs to them.
TEST_F(ScriptRunnerTest, ThePreludeIsTheLeadingStorePreparation) {
    auto parsed = Script::Parse("set pref PlayerCoin float 100\n"
                                "set pref UserName string Ada\n"
                                "frames 1\n"
                                "set pref LastLevel int 4\n");
    ASSERT_TRUE(parsed.ok) << parsed.error;
    int frames = 0;
    ScriptRunner runner(*script, [&frames] { ++frames; }, uitest::kFrame);
    // The return value is the number of commands consumed, and so the index to resume from:
    // indices 0 and 1 are done, and 2 is `frames 1`.
    EXPECT_EQ(runner.RunPrelude(parsed.commands), 2u);
    EXPECT_EQ(frames, 0);
    EXPECT_EQ(engine::PlayerPrefs::GetFloat("PlayerCoin"), 100.0f);
    EXPECT_FALSE(engine::PlayerPrefs::HasKey("LastLevel"));
    // Resuming at 2 runs the one frame and then the late `set pref`, without repeating the
    // prelude.
    ASSERT_TRUE(runner.Run(parsed.commands, 2)) << runner.error();
    EXPECT_EQ(frames, 1);
    EXPECT_EQ(engine::PlayerPrefs::GetInt("LastLevel"), 4);
}

}  // namespace

// Input as game code sees it: through Input, latched by the InputSystem at the start of each frame.

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/input/InputSystem.h"
#include "engine/input/ScriptedInputSource.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace engine;

namespace {

constexpr float kFrame = 1.0f / 60.0f;

// Writes what Update saw of the escape key, one letter per frame: D down, H held, U up, - nothing.
class KeyWatcher : public Behaviour {
public:
    std::string seen;
    // Runs once per frame after the input has been latched, so each letter in the string stands
    // for one frame.
    void Update() override {
        // Down and up are tested before held because GetKey is also true in the frame of the
        // press; asking it first would write H where D belongs.
        if (Input::GetKeyDown(KeyCode::Escape))
            seen += 'D';
        else if (Input::GetKeyUp(KeyCode::Escape))
            seen += 'U';
        else if (Input::GetKey(KeyCode::Escape))
            seen += 'H';
        else
            seen += '-';
    }
};

class InputSystemTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Clears whatever an earlier test left in the runtime. TearDown does the same, so the
        // input system does not outlive its test.
        Runtime::Reset();
        Log::SetEcho(false);
        // The system takes over the source and hands back a reference to it. The script pointer is
        // therefore only borrowed and must not be used after Runtime::Reset.
        script = &Runtime::EmplaceSystem<InputSystem>().AddSource(std::make_unique<ScriptedInputSource>());
    }
    void TearDown() override { Runtime::Reset(); }
    static void Frames(int n) {
        for (int i = 0; i < n; ++i) Runtime::RunFrame(kFrame);
    }

    ScriptedInputSource* script = nullptr;
};

TEST_F(InputSystemTest, UpdateSeesAKeyDownForOneFrameAndItsUpForOne) {
    auto* watcher = GameObject::Create("watcher")->AddComponent<KeyWatcher>();
    Frames(1);  // the watcher starts
    // NextFrame moves the script on by a frame: the down plays in the first of the five frames,
    // the second stays empty and reads as held, the up plays in the third. With the dash from the
    // start-up frame that makes -DHU--.
    script->KeyDown(KeyCode::Escape);
    script->NextFrame();
    script->NextFrame();
    script->KeyUp(KeyCode::Escape);
    Frames(5);
    EXPECT_EQ(watcher->seen, "-DHU--") << "two NextFrame calls leave one frame between down and up";
}

TEST_F(InputSystemTest, ScriptedTapIsPressedInOneFrameAndReleasedInTheNext) {
    auto* watcher = GameObject::Create("watcher")->AddComponent<KeyWatcher>();
    Frames(1);
    script->KeyTap(KeyCode::Escape);
    // The press goes into the upcoming frame and the release into the one after it, which is the
    // one frame still pending.
    EXPECT_EQ(script->pendingFrames(), 1u);
    Frames(3);
    EXPECT_EQ(watcher->seen, "-DU-");
}

TEST_F(InputSystemTest, GesturesSpreadOverFramesWithNextFrame) {
    // The whole gesture is queued before any frame runs; each RunFrame then takes one step of it.
    script->PointerDown({100, 200}, 3);
    script->NextFrame();
    script->PointerMove({160, 200}, 3);
    script->NextFrame();
    script->PointerUp({160, 200}, 3);

    std::vector<TouchPhase> phases;
    for (int i = 0; i < 3; ++i) {
        Frames(1);
        ASSERT_EQ(Input::touchCount(), 1);
        phases.push_back(Input::GetTouch(0).phase);
    }
    EXPECT_EQ(phases, (std::vector<TouchPhase>{TouchPhase::Began, TouchPhase::Moved, TouchPhase::Ended}));
    // The loop stopped on the Ended frame, so the finger can still be read here; one frame later
    // it is gone.
    EXPECT_EQ(Input::GetTouch(0).fingerId, 3);
    Frames(1);
    EXPECT_EQ(Input::touchCount(), 0);
    EXPECT_EQ(script->pendingFrames(), 0u);
}

TEST_F(InputSystemTest, AxesAdvanceByUnscaledTimeSoTheyWorkWhileThePauseHoldsTime) {
    // With a scale of 0 an axis fed with scaled time would stay at 0. Six frames of 1/60 s at 3
    // units/s give 0.3, compared with a tolerance because the sum is built from rounded steps.
    Time::timeScale = 0.0f;
    script->KeyDown(KeyCode::RightArrow);
    Frames(6);  // 0.1 s at 3 units/s
    EXPECT_NEAR(Input::GetAxis("Horizontal"), 0.3f, 1e-4f);
    EXPECT_EQ(Input::GetAxisRaw("Horizontal"), 1.0f);
}

TEST_F(InputSystemTest, BadQueriesAreReportedAndReadAsNothing) {
    // Asked twice on purpose, so that the count below can show the second report is suppressed.
    EXPECT_EQ(Input::GetAxis("Throttle"), 0.0f);
    EXPECT_EQ(Input::GetAxis("Throttle"), 0.0f);
    int reports = 0;
    // The comparison is a bool and adds 1 for each matching line.
    for (const std::string& line : Log::Lines()) reports += line.find("no axis named 'Throttle'") != std::string::npos;
    EXPECT_EQ(reports, 1) << "once per name, not once per frame";

    // With no finger down there is no touch 0; the caller gets one marked Canceled, and the log
    // names the bad index.
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Canceled);
    EXPECT_TRUE(Log::Contains("GetTouch(0)"));
}

// A plain TEST without the fixture, since the fixture would install an input system.
TEST(InputWithoutSystem, NothingIsPressedAndAxesRest) {
    // The reset leaves no current system. The queries must then answer with their resting values.
    Runtime::Reset();
    EXPECT_EQ(Input::current(), nullptr);
    EXPECT_FALSE(Input::GetKey(KeyCode::W));
    EXPECT_EQ(Input::touchCount(), 0);
    EXPECT_EQ(Input::GetAxis("Vertical"), 0.0f);
}

TEST(KeyCodeNames, ScriptsNameKeysTheUsualWays) {
    struct Case {
        const char* name;
        std::optional<KeyCode> key;
    };
    // Case does not matter, and short forms such as esc, up and enter stand beside the full names.
    // A near miss like upp gives no key; it is not matched by its beginning.
    const Case cases[] = {
        {"w", KeyCode::W},           {"W", KeyCode::W},           {"1", KeyCode::Alpha1},
        {"Alpha1", KeyCode::Alpha1}, {"UpArrow", KeyCode::UpArrow}, {"up", KeyCode::UpArrow},
        {"ESCAPE", KeyCode::Escape}, {"esc", KeyCode::Escape},    {"enter", KeyCode::Return},
        {"Return", KeyCode::Return}, {"space", KeyCode::Space},   {"F5", KeyCode::F5},
        {"", std::nullopt},          {"None", std::nullopt},      {"upp", std::nullopt},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(KeyCodeFromName(c.name), c.key) << "'" << c.name << "'";
        // The name a key reports must lead back to the same key, even when the table reached it
        // through a short form. Entries without a key have no name to try.
        if (c.key) {
            EXPECT_EQ(KeyCodeFromName(KeyCodeName(*c.key)), c.key);
        }
    }
}

}  // namespace

/*
 * Drives a rewarded-video provider frame by frame through loading, showing, closing early, failing
 * and reloading, and checks what the game hears and in what order. A fresh runtime is built for
 * each test, with the provider as one of its systems, so its timers advance only while Run steps
 * frames. The subscribed handlers and a pause listener append to one shared list, which lets a
 * test compare the whole sequence at once. Subscribing has to come after Load, because a Load
 * discards the handlers given before it.
 */
#include "engine/ads/LocalRewardedVideoProvider.h"
#include "engine/ads/SponsorScreen.h"

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/input/InputSystem.h"
#include "engine/input/ScriptedInputSource.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiDriver.h"
#include "engine/ui/UiScreen.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

constexpr float kFrame = 1.0f / 60.0f;

// What the game would hear, in order: the pause and resume notifications and the two video ones.
std::vector<std::string> heard;

// Writes to the same list as the video handlers, so the order of pause, reward, close and resume
// can be checked together.
class PauseListener : public engine::Behaviour {
public:
    void OnApplicationPause(bool paused) override { heard.push_back(paused ? "pause" : "resume"); }
};

class LocalProviderTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Runtime::Reset();
        engine::UiScreen::Reset();
        engine::Log::SetEcho(false);
        // The list is global and outlives the fixture, so entries of the previous test would
        // otherwise be compared too.
        heard.clear();
        auto& input = engine::Runtime::EmplaceSystem<engine::InputSystem>();
        input.AddSource(std::make_unique<engine::ScriptedInputSource>());
        engine::Runtime::EmplaceSystem<engine::EventSystem>();
        engine::LocalRewardedVideoProvider::Settings settings;
        settings.title = "Parkline";
        // The waits in the tests are built around these times: 0.3 s is too short for a load and
        // 0.6 s is enough, while 2.5 s outlasts a whole video.
        settings.loadSeconds = 0.5f;
        settings.watchSeconds = 2.0f;
        settings.retryAfterFailSeconds = 3.0f;
        ads = &engine::Runtime::EmplaceSystem<engine::LocalRewardedVideoProvider>(settings);
        engine::GameObject::Create("listener")->AddComponent<PauseListener>();
    }
    void TearDown() override {
        engine::UiDriver::ReleaseAll();
        engine::Runtime::Reset();
        engine::UiScreen::Reset();
    }

    void Subscribe() {
        ads->Subscribe([] { heard.push_back("earned"); }, [] { heard.push_back("closed"); });
    }
    static void Run(float seconds) {
        // Adding 0.5 rounds to the nearest frame: 0.6 s is 36 frames, even if the float division
        // lands just under 36 and would truncate to 35.
        for (int i = 0, n = static_cast<int>(seconds / kFrame + 0.5f); i < n; ++i) engine::Runtime::RunFrame(kFrame);
    }
    // Find sees active objects only; the screen stays built, hidden, between videos.
    static bool ScreenShown() { return engine::GameObject::Find(engine::SponsorScreen::kRootName) != nullptr; }
    void LoadAndWait() {
        ads->Load("test-unit");
        Run(0.6f);
        // A failed ASSERT leaves only this helper; the calling test still continues with its next
        // line.
        ASSERT_TRUE(ads->IsLoaded());
    }

    engine::LocalRewardedVideoProvider* ads = nullptr;
};

TEST_F(LocalProviderTest, LoadTakesItsTimeAndShowWithoutAVideoDoesNothing) {
    ads->Load("test-unit");
    ads->Show();
    Run(0.3f);
    EXPECT_FALSE(ads->IsLoaded());
    EXPECT_FALSE(ScreenShown());
    Run(0.3f);
    EXPECT_TRUE(ads->IsLoaded());
    // Nobody subscribed here, so an entry could only be a pause or resume: the early Show was not
    // kept for when the load finished.
    EXPECT_TRUE(heard.empty());
}

TEST_F(LocalProviderTest, WatchedToTheEndEarnsThenClosesBetweenPauseAndResume) {
    LoadAndWait();
    Subscribe();
    ads->Show();
    // Nothing is delivered from inside Show: the handlers change scene objects mid-frame otherwise.
    EXPECT_TRUE(heard.empty());
    EXPECT_TRUE(ScreenShown());
    Run(1.0f);
    EXPECT_EQ(heard, (std::vector<std::string>{"pause"}));
    auto* countdown = engine::GameObject::Find(engine::SponsorScreen::kCountdownName);
    ASSERT_NE(countdown, nullptr);
    EXPECT_EQ(countdown->GetComponent<engine::Text>()->text, "2");  // 1.0 s of 2.0 left, rounded up
    // Brings the total to 2.1 s, just past the 2.0 s a viewer has to watch.
    Run(1.1f);
    EXPECT_EQ(heard, (std::vector<std::string>{"pause", "earned", "closed", "resume"}));
    EXPECT_FALSE(ScreenShown());
    // A shown video is used up.
    EXPECT_FALSE(ads->IsLoaded());
}

TEST_F(LocalProviderTest, ClosedEarlyByTheCrossOnlyCloses) {
    LoadAndWait();
    Subscribe();
    ads->Show();
    Run(0.5f);
    ASSERT_TRUE(engine::UiDriver::Click(engine::SponsorScreen::kCloseName));
    // The click is followed by one frame, in which the close and the resume have to arrive.
    Run(kFrame);
    EXPECT_EQ(heard, (std::vector<std::string>{"pause", "closed", "resume"}));
    EXPECT_FALSE(ScreenShown());
    // Together with the first 0.5 s this passes the 2.0 s mark, where a timer left running would
    // have granted the reward.
    Run(3.0f);
    EXPECT_EQ(heard.size(), 3u) << "a closed video must not earn later";
}

TEST_F(LocalProviderTest, ALoadDropsTheEarlierSubscription) {
    Subscribe();
    LoadAndWait();
    ads->Show();
    Run(2.5f);
    // The video ran to its end, yet only the pause listener spoke: the handlers were dropped by
    // the Load inside LoadAndWait.
    EXPECT_EQ(heard, (std::vector<std::string>{"pause", "resume"}));
}

TEST_F(LocalProviderTest, AHandlerMayLoadTheNextVideo) {
    LoadAndWait();
    ads->Subscribe([] { heard.push_back("earned"); },
                   [this] {
                       heard.push_back("closed");
                       // Calls back into the provider from its own notification, so the provider
                       // must already accept a new load at that moment.
                       ads->Load("test-unit");
                   });
    ads->Show();
    Run(2.5f);
    EXPECT_TRUE(ads->loading());
    Run(0.6f);
    EXPECT_TRUE(ads->IsLoaded());
}

TEST_F(LocalProviderTest, FailedLoadsRetryByThemselvesOnceTheyCanSucceed) {
    ads->SetLoadsFail(true);
    ads->Load("test-unit");
    // Long enough for the 0.5 s load to fail and the 3.0 s wait after it to pass.
    Run(4.0f);
    EXPECT_FALSE(ads->IsLoaded());
    EXPECT_TRUE(engine::Log::Contains("failed to load"));
    ads->SetLoadsFail(false);
    Run(3.5f);  // the wait before the retry, then the load itself
    EXPECT_TRUE(ads->IsLoaded());
}

TEST_F(LocalProviderTest, ALoadWhileShowingKeepsTheVideoOnScreen) {
    LoadAndWait();
    ads->Show();
    Run(0.2f);
    ads->Load("test-unit");
    // Subscribes after the second Load, since that call would have dropped the handlers.
    Subscribe();
    EXPECT_TRUE(ads->showing());
    Run(2.0f);
    EXPECT_EQ(heard, (std::vector<std::string>{"pause", "earned", "closed", "resume"}));
    // The load asked for during the show happens after it.
    Run(0.6f);
    EXPECT_TRUE(ads->IsLoaded());
}

}  // namespace

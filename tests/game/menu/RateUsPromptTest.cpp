/*
 * Checks at which visit the rating card appears, how the stored visit counter moves, and what
 * accepting the rating does. Visit builds a new scene with the prompt and its card, runs a few
 * frames and reports whether the card is active. The scene objects are replaced at each visit, so
 * the preference store is what carries the count from one visit to the next.
 */
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "game/data/Keys.h"
#include "game/data/Prefs.h"
#include "game/menu/RateUsPrompt.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Transform.h"
#include "engine/prefs/MemoryPreferenceStore.h"
#include "engine/prefs/PlayerPrefs.h"

namespace {

// A scene holding the prompt and a "LikeUsPanel" with its hidden card, found by name.
class RateUsPromptTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        engine::Runtime::Reset();
        engine::Log::SetEcho(false);
        // An in-memory store keeps the tests away from real preferences and starts each one
        // without a counter.
        engine::PlayerPrefs::Install(std::make_unique<engine::MemoryPreferenceStore>());
    }
    void TearDown() override
    {
        // The runtime goes first, so its objects are torn down while the store is still installed.
        engine::Runtime::Reset();
        engine::PlayerPrefs::Install(nullptr);
    }

    // Opens scene `name` with the prompt in it; returns whether the card was shown.
    bool Visit(const std::string& name)
    {
        // The builder sets `card` and `prompt` anew at each load, so pointers from an earlier
        // visit must not be used after the next one.
        engine::SceneManager::RegisterScene(name, [this](engine::Scene& scene) {
            engine::GameObject* panel = engine::GameObject::Create("LikeUsPanel", &scene);
            card = engine::GameObject::Create("likeUsCard", &scene);
            card->transform().SetParent(&panel->transform());
            // The card starts hidden, so an active card after the frames is the prompt's doing.
            card->SetActive(false);
            prompt = engine::GameObject::Create("GameAds", &scene)->AddComponent<RateUsPrompt>();
            prompt->openLink = [this](const std::string& url) { opened.push_back(url); };
            prompt->storePageURL = "https://store.example/parkline";
        });
        engine::SceneManager::LoadScene(name);
        // A few frames give the new components time to wake and start before the card is read.
        for (int i = 0; i < 3; ++i) engine::Runtime::RunFrame(1.0f / 60.0f);
        return card->activeSelf();
    }

    engine::GameObject* card = nullptr;
    RateUsPrompt* prompt = nullptr;
    std::vector<std::string> opened;
};

TEST_F(RateUsPromptTest, ShownOnceAtTheThirdMenuVisit)
{
    const bool expected[] = {false, false, true, false, false};
    for (bool shown : expected) EXPECT_EQ(Visit("MainMenu"), shown);
    // Five visits end at 4, not 5: showing the card at the third moves the counter to 4, and later
    // visits leave it there.
    EXPECT_EQ(Prefs::Get(Keys::PlayerOpenCount), 4);
}

TEST_F(RateUsPromptTest, StartsOutsideTheMenuAreNotCounted)
{
    Visit("Level3");
    // Checks that the key is absent, since a stored 0 would already be a write.
    EXPECT_FALSE(Prefs::Has(Keys::PlayerOpenCount));
}

TEST_F(RateUsPromptTest, AStoredCounterDecidesFromWhereItCounts)
{
    // From 2 or 3 the card appears and the counter ends at 4. From 4 or 9 it stays hidden and the
    // counter keeps its value.
    const std::pair<int, bool> cases[] = {{2, true}, {3, true}, {4, false}, {9, false}};
    for (const auto& [stored, shown] : cases) {
        Prefs::Set(Keys::PlayerOpenCount, stored);
        EXPECT_EQ(Visit("MainMenu"), shown) << stored;
        EXPECT_EQ(Prefs::Get(Keys::PlayerOpenCount), std::max(stored, 4)) << stored;
    }
}

TEST_F(RateUsPromptTest, RatingOpensTheStorePageAndHidesTheCard)
{
    // With 2 already stored, a single visit is enough to bring up the card.
    Prefs::Set(Keys::PlayerOpenCount, 2);
    ASSERT_TRUE(Visit("MainMenu"));
    prompt->OpenApp();
    EXPECT_FALSE(card->activeSelf());
    // Comparing the whole list also shows that the link was opened just once.
    EXPECT_EQ(opened, std::vector<std::string>{"https://store.example/parkline"});
}

}  // namespace

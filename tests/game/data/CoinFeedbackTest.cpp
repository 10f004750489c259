/*
 * Exercises CoinFeedback's three hook slots: each is filled under an owner's address, run by its
 * own call, and emptied by clearing that owner. The hooks are shared static state, so the fixture
 * resets them before and after every test.
 */
#include <gtest/gtest.h>

#include "game/data/CoinFeedback.h"

namespace {

class CoinFeedbackTest : public ::testing::Test {
protected:
    void SetUp() override { CoinFeedback::Reset(); }
    void TearDown() override { CoinFeedback::Reset(); }
};

TEST_F(CoinFeedbackTest, OldControllerLeavingDoesNotUnplugTheNewOne)
{
    int oldMenu = 0;
    int newMenu = 0;
    int sound = 0;
    // All three owners hold 0; only their addresses tell them apart.
    const int oldOwner = 0;
    const int newOwner = 0;
    const int soundOwner = 0;
    CoinFeedback::SetCoinText(&oldOwner, [&] { ++oldMenu; });
    CoinFeedback::SetCoinSound(&soundOwner, [&] { ++sound; });
    // The next scene's menu registers before the old one is destroyed.
    CoinFeedback::SetCoinText(&newOwner, [&] { ++newMenu; });
    CoinFeedback::SetCoinFailPopup(&newOwner, [&] {});
    // The text slot already belongs to newOwner, so this must not empty it.
    CoinFeedback::Clear(&oldOwner);

    CoinFeedback::RefreshCoinText();
    CoinFeedback::PlayCoinSound();
    EXPECT_EQ(oldMenu, 0);
    EXPECT_EQ(newMenu, 1);
    EXPECT_EQ(sound, 1);

    CoinFeedback::Clear(&newOwner);
    CoinFeedback::RefreshCoinText();
    CoinFeedback::PlayCoinSound();
    EXPECT_EQ(newMenu, 1);
    EXPECT_EQ(sound, 2);
}

TEST_F(CoinFeedbackTest, HookMayUnplugItselfWhileItRuns)
{
    int calls = 0;
    const int owner = 0;
    CoinFeedback::SetCoinFailPopup(&owner, [&] {
        ++calls;
        // The running hook is dropped here, so the second open finds none.
        CoinFeedback::Clear(&owner);
    });
    CoinFeedback::OpenCoinFailPopup();
    CoinFeedback::OpenCoinFailPopup();
    EXPECT_EQ(calls, 1);
}

} // namespace

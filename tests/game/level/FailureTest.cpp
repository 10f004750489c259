/*
 * Covers what happens when a level goes wrong: a hit, the offer to continue, the fail screen and a
 * time-out. Drive builds level 7 and gets it moving with the clock running, and the tests then
 * call OpenRetryPanel, OpenFailScreen or run the timer down. PlugGrantingVideos stands in for the
 * ad service and feeds the reward straight back into GameManagement, so a continue is complete
 * when the click returns. Panels, Prefs and, where Animator has attached one, the camera's flags
 * show the outcome.
 */
#include "LevelTestContext.h"

#include "content/LoadingScene.h"
#include "game/level/MenuReturnFlags.h"
#include "game/level/RewardedVideoRequests.h"
#include "game/services/AsyncLoad.h"
#include "game/vehicle/WaypointCreator.h"
#include "game/vehicle/WheelDrive.h"

#include "engine/anim/Animator.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

namespace {

using Reward = RewardedVideoRequests::RewardType;

// Level 7 on the move, then hits, continues and the fail screen. A plugged video service grants
// every video at once, as the ads controller's dispatch does for a watched one.
class Failure : public LevelTestContext {
protected:
    // The loading scene is registered so that a way out taken from the fail screen has somewhere
    // to go; the menu flags are static and could hold values from an earlier test.
    void SetUp() override {
        LevelTestContext::SetUp();
        engine::SceneManager::RegisterScene(LoadingScene::kName, LoadingScene::Build);
        MenuReturnFlags::Clear();
        MenuReturnFlags::isBonus = false;
    }
    void TearDown() override {
        // The plugged callback captures this fixture, so it must be removed before the fixture is
        // destroyed.
        RewardedVideoRequests::Unplug();
        LevelTestContext::TearDown();
    }
    void PlugGrantingVideos() {
        RewardedVideoRequests::Plug(
            [this](Reward type, GameManagement* lv, float amount) {
                // Recorded before the reward is handed out, so the request is listed whatever the
                // level does in response.
                requests.push_back(type);
                if (type == Reward::Chance && lv) lv->OnContinue();
                if (type == Reward::DoubleBonus && lv) lv->WriteDoubledValues(amount * 2.0f);
            },
            [] { return true; });
    }
    // Level 7 after the count-down, the clock running.
    void Drive(int mode = 0) {
        GameManagement::currentGameMode = mode;
        Build(7, Entry(60.0f, 40.0f, 20.0f));
        // Outlasts the count-down; the half second of gas that follows moves the car off its spawn
        // point, and the pedal is then released.
        Run(3.5f);
        level->gas();
        Run(0.5f);
        level->gasKes();
        ASSERT_TRUE(level->isTimerStarted);
    }
    // Gives the level a camera animator whose flags can be read. Call it after Drive, since it
    // needs both the built level and its scene; the component belongs to the new object in that
    // scene.
    engine::Animator& Animator() {
        auto* animator = engine::GameObject::Create("CameraRig", scene)->AddComponent<engine::Animator>();
        level->cameraAnimator = engine::Ref<engine::Animator>(animator);
        return *animator;
    }
    // Looks a button up by its child name on the panel. An unknown name gives an empty reference,
    // which Click reports as a failure before anything is dereferenced.
    engine::Ref<engine::GameObject> OnContinuePanel(const char* name) const {
        engine::Transform* child = level->continuePanel->transform().Find(name);
        return child ? engine::Ref<engine::GameObject>(&child->gameObject()) : engine::Ref<engine::GameObject>();
    }
    static void Click(const engine::Ref<engine::GameObject>& object) {
        ASSERT_TRUE(object);
        object->GetComponent<engine::Button>()->onClick.Invoke();
    }

    // The granted video types in the order they were asked for.
    std::vector<Reward> requests;
};

TEST_F(Failure, TheFirstHitFreezesTheCarAndOffersOneContinue) {
    Drive();
    level->OpenRetryPanel();
    EXPECT_TRUE(level->continuePanel->activeSelf());
    EXPECT_FALSE(level->isTimerStarted);
    EXPECT_TRUE(level->wheelDrive->isFinishedGame);
    EXPECT_FALSE(level->isFinished);
    const float clock = level->levelTimer;
    Run(1.0f);
    level->SetGearR();  // a key still moves the lever behind the panel
    level->gas();
    Run(1.0f);
    // Compared exactly, because a stopped clock must not move at all during the two seconds and
    // the key presses in between.
    EXPECT_EQ(level->levelTimer, clock);
    EXPECT_FALSE(level->finishScreen->activeSelf());
    // No consolation is paid while the continue is still on offer.
    EXPECT_FALSE(Prefs::Has(Keys::PlayerCoin));
}

TEST_F(Failure, ASecondHitFailsTheLevelWithAConsolation) {
    Drive();
    engine::Animator& camera = Animator();
    level->OpenRetryPanel();
    // The first call only offers the continue; this one, with the offer still open, ends the
    // level.
    level->OpenRetryPanel();
    EXPECT_TRUE(level->finishScreen->activeSelf());
    EXPECT_TRUE(level->failGroup->activeSelf());
    EXPECT_FALSE(level->successGroup->activeSelf());
    EXPECT_FALSE(level->gameScreen->activeSelf());
    EXPECT_FALSE(level->continuePanel->activeSelf());
    EXPECT_TRUE(level->isFinished);
    EXPECT_EQ(level->coinText->text, "50");
    // The 50 is stored as well as shown, and the first play is marked even though the level was
    // lost.
    EXPECT_EQ(Prefs::Get(Keys::PlayerCoin), 50.0f);
    EXPECT_EQ(Int(Keys::SeasonFirstPlay(7)), 1);
    // The level stays unfinished.
    EXPECT_FALSE(Prefs::Has(Keys::FinishedLevel(7)));
    EXPECT_FALSE(Prefs::Has(Keys::LevelScore(7)));
    EXPECT_FALSE(level->progressText->gameObject().activeSelf());
    EXPECT_TRUE(camera.GetBool("LongLook"));
    EXPECT_FALSE(camera.GetBool("TopDown"));
    for (auto& object : level->gameFinishObjects) EXPECT_FALSE(object->activeSelf());
}

TEST_F(Failure, TheFailScreenClosesUpRetryAndBackIntoTheFreePlaces) {
    Drive();
    auto* next = level->nextButton->GetComponent<engine::RectTransform>();
    auto* retry = level->retryButton->GetComponent<engine::RectTransform>();
    auto* back = level->backButton->GetComponent<engine::RectTransform>();
    // Unusual size and colour, so that a retry button which merely kept its own values could not
    // pass.
    next->sizeDelta = {300.0f, 120.0f};
    level->nextButton->GetComponent<engine::Image>()->colour = {0.1f, 0.9f, 0.2f, 1.0f};
    // Copied before OpenFailScreen moves the buttons: retry takes the place of next, and back
    // takes the old place of retry. The two anchors must differ, or the move could not be seen.
    const glm::vec2 nextAnchor = next->anchorMin, retryAnchor = retry->anchorMin;
    ASSERT_NE(nextAnchor, retryAnchor);
    level->OpenFailScreen();
    EXPECT_FALSE(level->nextButton->activeSelf());
    EXPECT_EQ(retry->anchorMin, nextAnchor);
    EXPECT_EQ(retry->sizeDelta, glm::vec2(300.0f, 120.0f));
    EXPECT_EQ(level->retryButton->GetComponent<engine::Image>()->colour, glm::vec4(0.1f, 0.9f, 0.2f, 1.0f));
    EXPECT_EQ(back->anchorMin, retryAnchor);
}

TEST_F(Failure, AWatchedVideoPutsTheCarBackOnTheTrailAndDrivingAgain) {
    PlugGrantingVideos();
    Drive();
    const glm::vec3 spawn = level->spawnPoint->transform().position();
    // The car has to be clearly away from the start first; otherwise the later check that it was
    // put back would prove nothing.
    ASSERT_GT(glm::distance(level->carObjectP->transform().position(), spawn), 0.3f);
    level->OpenRetryPanel();
    Click(OnContinuePanel("ShowRewardedForContinue"));
    ASSERT_EQ(requests, std::vector<Reward>{Reward::Chance});
    EXPECT_FALSE(level->continuePanel->activeSelf());
    EXPECT_TRUE(level->rewardedIsWatched);
    EXPECT_TRUE(level->isTimerStarted);
    EXPECT_FALSE(level->isFinished);
    EXPECT_FALSE(level->wheelDrive->isFinishedGame);
    EXPECT_TRUE(level->gameScreen->activeSelf());
    for (auto& object : level->gameFinishObjects) EXPECT_TRUE(object->activeSelf());
    // Half a second of driving leaves too short a trail: back to the start.
    EXPECT_LT(glm::distance(level->carObjectP->transform().position(), spawn), 0.3f);
    // The finished mark is lifted at once, but the drive component is checked only after this
    // delay.
    Run(1.1f);
    EXPECT_TRUE(level->wheelDrive->isEnabled());

    level->OpenRetryPanel();  // a second hit after a continue: no second offer
    EXPECT_FALSE(level->continuePanel->activeSelf());
    EXPECT_TRUE(level->failGroup->activeSelf());
    EXPECT_EQ(level->crashCount, 2);
}

TEST_F(Failure, WithoutAVideoServiceTheContinueStaysOffered) {
    // Nothing is plugged, so the request cannot be granted: the panel stays open and the log says
    // why.
    Drive();
    level->OpenRetryPanel();
    level->ShowRewardedForContinue();
    EXPECT_TRUE(level->continuePanel->activeSelf());
    EXPECT_FALSE(level->rewardedIsWatched);
    EXPECT_TRUE(engine::Log::Contains("no video service"));
    // Giving up is always possible.
    Click(OnContinuePanel("OpenFailScreen"));
    EXPECT_TRUE(level->failGroup->activeSelf());
    EXPECT_EQ(Prefs::Get(Keys::PlayerCoin), 50.0f);
}

TEST_F(Failure, AHellTimeOutFailsOnceWithTheHellProgress) {
    // Twenty finished hell levels read as %40, which corresponds to a total of fifty.
    for (int k = 1; k <= 20; ++k) Prefs::Set(Keys::HellModeLevel(k), 1);
    Drive(1);
    // Less than a frame is left, so the next Frame runs the clock out.
    level->levelTimer = 0.01f;
    Frame();
    EXPECT_TRUE(level->failGroup->activeSelf());
    EXPECT_EQ(level->progressText->text, "%40");
    EXPECT_EQ(Int(Keys::ImpossibleFirstPlay(7)), 1);
    EXPECT_TRUE(level->seasonEndImageHell->activeSelf());
    Run(1.0f);
    // The time-out must fail the level once and not again on each later frame, which would also
    // pay the 50 more than once.
    EXPECT_EQ(level->failScreenCount, 1);
    EXPECT_EQ(Prefs::Get(Keys::PlayerCoin), 50.0f);
}

TEST_F(Failure, ALevelAlreadyWonIsNotFailedByALateTimeOut) {
    Drive(1);
    data->levelData.levelList[7].levelMode = LevelMode::TimerPark;  // no rewards: the clock keeps running
    // The win comes first; the time-out that follows must neither swap the success group for the
    // fail group nor pay the consolation.
    level->FinishGame(*spot);
    ASSERT_TRUE(level->successGroup->activeSelf());
    level->levelTimer = 0.01f;
    Frame();
    EXPECT_TRUE(level->successGroup->activeSelf());
    EXPECT_FALSE(level->failGroup->activeSelf());
    EXPECT_FALSE(Prefs::Has(Keys::PlayerCoin));
}

TEST_F(Failure, TheContinueCameraFollowsTheStoredView) {
    struct Case {
        int index;
        bool topDown, freeLook, longLook, closerLook;
    };
    Drive();
    engine::Animator& camera = Animator();
    // Each known index sets its own flag and clears the other three. The order matters for the
    // last case: 7 follows 3, so CloserLook is the view that has to remain.
    for (const Case& c : {Case{0, true, false, false, false}, Case{1, false, true, false, false},
                          Case{2, false, false, true, false}, Case{3, false, false, false, true},
                          Case{7, false, false, false, true}}) {  // unknown: the last view stays
        SCOPED_TRACE("CameraIndex " + std::to_string(c.index));
        Prefs::Set(Keys::CameraIndex, c.index);
        // Reads the index from Prefs on each call, so the same level can go through the whole
        // table without being rebuilt.
        level->SetCameraContiune();
        EXPECT_EQ(camera.GetBool("TopDown"), c.topDown);
        EXPECT_EQ(camera.GetBool("FreeLook"), c.freeLook);
        EXPECT_EQ(camera.GetBool("LongLook"), c.longLook);
        EXPECT_EQ(camera.GetBool("CloserLook"), c.closerLook);
    }
}

}  // namespace

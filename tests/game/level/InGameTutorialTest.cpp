/*
 * Checks the driving lesson laid over a level, and the card that introduces hell mode. Stored keys
 * decide at level start whether the overlay stays and which panel it shows, so each test writes
 * them before Start. Lesson then moves the overlay's own lever, which drives the car until Park
 * ends the lesson, stores that and passes the gear to the level's lever. Frame and Run let delayed
 * effects happen, such as the overlay's removal or the end of the level.
 */
#include "LevelTestContext.h"
#include "game/level/InGameTutorial.h"
#include "game/vehicle/WheelDrive.h"

#include "engine/physics/Rigidbody.h"

namespace {

// The authored level scene with its lesson overlay, over the in-memory store: the store's
// lesson keys are written before the level starts.
class InGameTutorialTest : public LevelTestContext {
protected:
    // The instance and both flags are static and outlive a fixture, so a lesson left running by
    // one test would otherwise show up in the next.
    void SetUp() override {
        LevelTestContext::SetUp();
        InGameTutorial::instance.reset();
        InGameTutorial::isInGameTutorial = false;
        InGameTutorial::isInHellTutorial = false;
    }
    void TearDown() override {
        InGameTutorial::isInGameTutorial = false;
        InGameTutorial::isInHellTutorial = false;
        LevelTestContext::TearDown();
    }

    // The returned overlay may be due for removal at the end of the frame. A test that runs a
    // frame and expects that must read the instance again.
    InGameTutorial* Start(bool spawnInSpot = false) {
        Build(1, Entry(60.0f, 40.0f, 20.0f), OneSpotLevel(spawnInSpot));
        return InGameTutorial::instance.get();
    }
    // Values follow the lever from top to bottom: 0 is D, 1 is N, 2 is R and 3 is P. A failed
    // assertion here leaves this helper but not the test that called it.
    void Lesson(int value) {
        ASSERT_TRUE(level->tutorialGear);
        level->tutorialGear->SetValue(static_cast<float>(value));
    }
    // An empty reference counts as hidden, and so does an object whose own switch is on under a
    // parent that is off.
    static bool Active(const engine::Ref<engine::GameObject>& object) {
        return object && object->activeInHierarchy();
    }
};

TEST_F(InGameTutorialTest, TheLessonKeysDecideWhatTheLevelShows) {
    struct Case {
        const char* name;
        int inGame;  // "IsInGameTutorial"; -1 absent
        int hell;    // "IsHellTut"; -1 absent
        int mode;    // GameManagement::currentGameMode
        bool exists, lesson, firstPanel, hellPanel;
    };
    // An absent lesson key acts like 0, so the lesson runs on a fresh store, while an absent hell
    // key means no hell lesson. With both due the driving lesson runs without its first panel. A
    // hell lesson due in a season level keeps the overlay but shows no card.
    const Case cases[] = {
        {"fresh store", -1, -1, 0, true, true, true, false},
        {"both lessons due", 0, 1, 0, true, true, false, false},
        {"hell due, season level", 1, 1, 0, true, false, false, false},
        {"hell due, hell level", 1, 1, 1, true, false, false, true},
        {"nothing due", 1, 0, 0, false, false, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        if (c.inGame >= 0) Prefs::Set(Keys::IsInGameTutorial, c.inGame);
        if (c.hell >= 0) Prefs::Set(Keys::IsHellTut, c.hell);
        GameManagement::currentGameMode = c.mode;
        InGameTutorial* t = Start();
        Frame();  // a destroy takes effect at the end of the frame
        t = InGameTutorial::instance.get();
        ASSERT_EQ(t != nullptr, c.exists);
        EXPECT_EQ(InGameTutorial::isInGameTutorial, c.lesson);
        // The flag follows the key in either game mode; the mode only decides whether the card is
        // shown.
        EXPECT_EQ(InGameTutorial::isInHellTutorial, c.hell == 1);
        if (!t) continue;
        EXPECT_EQ(Active(t->firstPanel), c.firstPanel);
        EXPECT_EQ(Active(t->hellTutorialPanel), c.hellPanel);
        // A lever that could do nothing is never left on screen.
        EXPECT_EQ(Active(t->tutorialLever), c.lesson);
        TearDown();
    }
}

TEST_F(InGameTutorialTest, OnlyParkOnTheLessonLeverEndsTheLesson) {
    InGameTutorial* t = Start();
    ASSERT_NE(t, nullptr);
    // Ending on 0 leaves the lever in D, so the move to 3 below goes straight from D to P.
    for (int gear : {1, 2, 0}) {
        SCOPED_TRACE(gear);
        Lesson(gear);
        Frame();
        EXPECT_TRUE(InGameTutorial::isInGameTutorial);
        EXPECT_EQ(Int(Keys::IsInGameTutorial), 0);
        EXPECT_TRUE(t->gameObject().activeSelf());
    }
    Lesson(3);
    EXPECT_FALSE(InGameTutorial::isInGameTutorial);
    EXPECT_EQ(Int(Keys::IsInGameTutorial), 1);
    EXPECT_FALSE(t->gameObject().activeSelf());
    // Park is handed on to the level's own lever, unlike the other gears, which leave that lever
    // in D.
    EXPECT_EQ(level->gearSlider->value(), 3.0f);
    EXPECT_TRUE(level->isGearP());
}

TEST_F(InGameTutorialTest, TheLessonLeverDrivesTheCarWithoutStartingTheClock) {
    Start();
    ASSERT_TRUE(level->wheelDrive);
    WheelDrive& car = *level->wheelDrive;
    Lesson(1);
    // Lever values and vites are different scales: lever 1 (N) gives vites 0, lever 0 (D) gives
    // vites 1. Going to N first proves that the later 1 comes from the lever and not from the
    // starting state.
    EXPECT_EQ(car.vites, 0);
    EXPECT_FALSE(level->isTimerStarted);
    Lesson(0);
    EXPECT_EQ(car.vites, 1);
    EXPECT_EQ(car.handBrake, 0.0f);
    EXPECT_TRUE(level->gearBrake);
    EXPECT_FALSE(level->isTimerStarted);
    // The highlight follows the level lever, which the lesson lever leaves in D.
    EXPECT_TRUE(level->gearActiveImages[0]->activeSelf());
    EXPECT_FALSE(level->gearActiveImages[1]->activeSelf());
}

TEST_F(InGameTutorialTest, TheLessonLeverDoesNothingOnceTheLessonIsOver) {
    Prefs::Set(Keys::IsInGameTutorial, 1);
    Prefs::Set(Keys::IsHellTut, 1);  // keeps the overlay, and so the lever, in the scene
    Start();
    ASSERT_TRUE(level->wheelDrive);
    const int before = level->wheelDrive->vites;
    Lesson(1);
    Lesson(3);
    EXPECT_EQ(level->wheelDrive->vites, before);
    EXPECT_FALSE(level->isGearP());
    EXPECT_EQ(Int(Keys::IsInGameTutorial), 1);
}

TEST_F(InGameTutorialTest, InTheSpotTheCarIsHeldAndTheBackKeyWaitsUntilParkEndsTheLessonAndTheLevel) {
    InGameTutorial* t = Start(/*spawnInSpot=*/true);
    ASSERT_NE(t, nullptr);
    Run(4.0f);  // the count-down; the car settles in the bay
    ASSERT_TRUE(spot->AllSensorsInside());
    EXPECT_TRUE(Active(t->parkedPanel));

    level->gas();
    Run(1.0f);
    auto* body = level->wheelDrive->GetComponent<engine::Rigidbody>();
    // Exactly zero after a second of gas: the car is held in place, not just slowed by a brake.
    EXPECT_EQ(body->velocity(), glm::vec3(0.0f));
    EXPECT_EQ(body->angularVelocity(), glm::vec3(0.0f));
    level->gasKes();

    level->EscapeKey();
    EXPECT_FALSE(level->isPaused);
    EXPECT_FALSE(Active(level->pausedPanel));

    Lesson(3);
    EXPECT_FALSE(Active(t->parkedPanel));
    // The two runs bracket the delay between Park and the licence panel: not yet after 0.9 s,
    // there by 1.3 s.
    Run(0.9f);
    EXPECT_FALSE(Active(level->driverLicensePanel));
    Run(0.4f);
    EXPECT_TRUE(level->isFinished);
    EXPECT_TRUE(Active(level->driverLicensePanel));
    EXPECT_EQ(Int(Keys::FinishedLevel(1)), 1);
}

TEST_F(InGameTutorialTest, TheHellCardsButtonEndsTheHellLesson) {
    Prefs::Set(Keys::IsInGameTutorial, 1);
    Prefs::Set(Keys::IsHellTut, 1);
    GameManagement::currentGameMode = 1;
    InGameTutorial* t = Start();
    ASSERT_NE(t, nullptr);
    ASSERT_TRUE(Active(t->hellTutorialPanel));
    t->FinishHellModeTutorial();
    EXPECT_FALSE(Active(t->hellTutorialPanel));
    // The two lesson keys have opposite senses: IsHellTut is 1 while its lesson is due,
    // IsInGameTutorial is 1 once its lesson is over.
    EXPECT_EQ(Int(Keys::IsHellTut), 0);
    EXPECT_EQ(Int(Keys::isCompleteHell), 1);
}

}  // namespace

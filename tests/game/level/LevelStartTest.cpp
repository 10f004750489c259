/*
 * Checks the state a level is in when play begins: the car's steering, torque and brake values,
 * and the countdown that holds the game back. Values stored in the preferences are read while the
 * level is built, so the tests write them before Build. Build also runs the first frame, so the
 * countdown is already moving when a test starts looking.
 */
#include "LevelTestContext.h"

#include "game/vehicle/WheelDrive.h"

namespace {

class LevelStart : public LevelTestContext {};

// A stored steering upgrade below 40° is raised to 40; none stored means the catalogue's angle.
TEST_F(LevelStart, TheCarCarriesItsStoredUpgradesOrTheCatalogueValues) {
    struct Case {
        float storedSteer;
        float storedTorque;
    };
    // A stored 0 stands for no upgrade, so the first case expects both catalogue values. 32 is
    // lifted to 40 with torque 900, and 55 stays 55 with the catalogue torque.
    for (const Case c : {Case{0.0f, 0.0f}, Case{32.0f, 900.0f}, Case{55.0f, 0.0f}}) {
        SCOPED_TRACE("stored steer " + std::to_string(c.storedSteer));
        // The fixture is rebuilt by hand so that each case gets an empty store and scene.
        TearDown();
        SetUp();
        Prefs::Set(Keys::SelectedCar, 1);
        CarData cars;
        ASSERT_TRUE(VehicleTemplates::LoadCatalogue(cars));
        const Car& car = cars.cars.at(1);
        Prefs::Set(Keys::SteerAngle(car.carName), c.storedSteer);
        Prefs::Set(Keys::EngineTorque(car.carName), c.storedTorque);
        Build(1, Entry(60.0f, 40.0f, 20.0f));

        ASSERT_TRUE(level->carObjectP);
        EXPECT_EQ(level->carObjectP->name, car.carName);
        const WheelDrive& drive = *level->wheelDrive;
        const float steer = c.storedSteer == 0.0f ? car.currentSteerAngle : std::max(c.storedSteer, 40.0f);
        EXPECT_EQ(drive.maxAngle, steer);
        EXPECT_EQ(drive.maxTorque, c.storedTorque == 0.0f ? car.currentEngineTorque : c.storedTorque);
        EXPECT_EQ(drive.brakeTorque, car.currentBrakePower);
        EXPECT_EQ(drive.vites, 1);  // forward gear engaged after the spawn's neutral
    }
}

TEST_F(LevelStart, CountsReadyThenGoAndStartsOnlyBelowZero) {
    Build(1, Entry(60.0f, 40.0f, 20.0f));
    EXPECT_EQ(level->countDownText->text, "READY");
    EXPECT_TRUE(level->countDownObject->activeSelf());
    Run(2.0f);
    EXPECT_EQ(level->countDownText->text, "GO!");
    EXPECT_FALSE(level->isGameStart);
    Run(1.0f);
    EXPECT_TRUE(level->isGameStart);
    EXPECT_FALSE(level->countDownObject->activeSelf());
    EXPECT_FALSE(level->isTimerStarted);  // the clock waits for the first gas or gear change
}

TEST_F(LevelStart, AFrameThatJumpsPastGoStartsTheGameAtOnce) {
    Build(1, Entry(60.0f, 40.0f, 20.0f));
    // One 0.3 s frame takes the timer from 0.25 to about -0.05, past the whole stretch where "GO!"
    // would show.
    level->gameStartTimer = 0.25f;  // still "Ready" on screen
    engine::Runtime::RunFrame(0.3f);
    EXPECT_TRUE(level->isGameStart);
    EXPECT_EQ(level->countDownText->text, "READY");  // "Go" was never shown
}

}  // namespace

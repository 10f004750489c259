#include "autopilot/Autopilot.h"
#include "autopilot/ObstacleMap.h"
#include "content/vehicles/DrivingLot.h"
#include "game/vehicle/WheelDrive.h"
#include "tests/game/level/LevelTestContext.h"

#include <cmath>
#include <set>
#include <string>

// The autopilot at the wheel of an authored car on small lots, with the real level controller,
// physics and spots: it must park through the lever, pedals and steering buttons alone.
class AutopilotTest : public LevelTestContext {
protected:
    // A player past the first level's lesson (its own lever and held car are tested on their own).
    void SetUp() override {
        LevelTestContext::SetUp();
        Prefs::Set(Keys::IsInGameTutorial, 1);
    }
    // Runs until the level ends or the autopilot gives up; records the lever positions used.
    void Drive(float limit) {
        pilot = level->gameObject().AddComponent<Autopilot>();
        for (int i = 0; i < static_cast<int>(limit / kFrame); ++i) {
            Frame();
            leversSeen.insert(level->gearValue);
            if (level->isFinished || pilot->state() == Autopilot::State::Failed) break;
        }
    }
    Autopilot* pilot = nullptr;
    std::set<int> leversSeen;
};

TEST_F(AutopilotTest, ParksInEverySpotOfALotForwardsOrBackingUp) {
    struct Case {
        const char* what;
        std::string level;
        bool backsUp;
    };
    const Case cases[] = {
        {"a turned spot off to the side", R"({"ground": {"halfSize": [30, 30]},
            "spawnPoint": {"position": [0, 0, 0], "yaw": 0},
            "spots": [{"name": "ParkSpot1", "position": [8, 0, 14], "yaw": 90, "size": [3.2, 2.0, 6.4]}],
            "cones": [{"position": [8, 0, 10.2]}, {"position": [8, 0, 17.8]}]})",
         false},
        {"a bay behind the car in a dead-end lane", R"({"ground": {"halfSize": [30, 30]},
            "spawnPoint": {"position": [0, 0, 0], "yaw": 0},
            "spots": [{"name": "ParkSpot1", "position": [0, 0, -10], "yaw": 0, "size": [3.2, 2.0, 6.4]}],
            "obstacles": [{"name": "Wall", "position": [-2.4, 0, -6], "size": [0.5, 1.5, 22]},
                          {"name": "Wall", "position": [2.4, 0, -6], "size": [0.5, 1.5, 22]},
                          {"name": "Wall", "position": [0, 0, 4.5], "size": [5.3, 1.5, 0.5]}]})",
         true},
        {"two spots one after the other", R"({"ground": {"halfSize": [30, 30]},
            "spawnPoint": {"position": [0, 0, 0], "yaw": 0},
            "spots": [{"name": "ParkSpot1", "position": [0, 0, 12], "yaw": 0, "size": [3.2, 2.0, 6.4]},
                      {"name": "ParkSpot2", "position": [-6, 0, 22], "yaw": 270, "size": [3.2, 2.0, 6.4]}]})",
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TearDown();
        SetUp();
        leversSeen.clear();
        Build(1, Entry(30, 20, 10), c.level);
        const int spots = level->parkSpotCount;
        Drive(90.0f);
        EXPECT_EQ(pilot->state(), Autopilot::State::Done) << pilot->error();
        EXPECT_TRUE(level->isFinished);
        EXPECT_TRUE(level->parkSpots.empty());
        EXPECT_EQ(level->crashCount, 0);
        EXPECT_FALSE(level->wheelDrive->isCollided);
        EXPECT_EQ(static_cast<int>(pilot->planMilliseconds.size()), spots + pilot->replans);
        // Parked in P, as the spot demands; through R where only backing up gets there.
        EXPECT_TRUE(leversSeen.count(3));
        if (c.backsUp) {
            EXPECT_TRUE(leversSeen.count(2));
        }
    }
}

TEST_F(AutopilotTest, ASpotItCannotReachIsReportedAndTheCarIsHeldStill) {
    Build(1, Entry(30, 20, 10), R"({"ground": {"halfSize": [30, 30]},
        "spawnPoint": {"position": [0, 0, 0], "yaw": 0},
        "spots": [{"name": "ParkSpot1", "position": [0, 0, 15], "yaw": 0, "size": [3.2, 2.0, 6.4]}],
        "obstacles": [{"name": "Wall", "position": [0, 0, 11], "size": [8, 1.5, 0.5]},
                      {"name": "Wall", "position": [0, 0, 19], "size": [8, 1.5, 0.5]},
                      {"name": "Wall", "position": [-3.8, 0, 15], "size": [0.5, 1.5, 8]},
                      {"name": "Wall", "position": [3.8, 0, 15], "size": [0.5, 1.5, 8]}]})");
    Drive(10.0f);
    EXPECT_EQ(pilot->state(), Autopilot::State::Failed);
    EXPECT_NE(pilot->error().find("ParkSpot1"), std::string::npos) << pilot->error();
    EXPECT_FALSE(level->isFinished);
    EXPECT_EQ(level->crashCount, 0);
    Run(1.0f);
    EXPECT_LT(level->wheelDrive->speed, 0.05f);
}

// The ramps of the works yard: the autopilot may drive over one end to end, never off its side.
TEST_F(AutopilotTest, ARampsLongSidesAreWallsInItsMapAndItsEndsAreOpen) {
    // Built as the levels build it: "Ramp" with its up slope, deck and down slope.
    DrivingLot::AddRamp(*scene, 8.0f, glm::vec3(0.0f), 4.0f, 0.6f, 2.0f);
    const ObstacleMap map = ObstacleMap::FromScene(nullptr);
    const float run = 0.6f / std::tan(8.0f * 0.017453292f);
    // A car on the ramp's axis, at its foot, on its deck and past its far end: free.
    for (float z : {0.5f, run + 1.0f, 2.0f * run + 2.0f + 1.0f})
        EXPECT_FALSE(map.Blocked({{0.0f, z, 0.0f}, {0.9f, 0.4f}})) << z;
    // Straddling a long side anywhere along it: blocked.
    for (float z : {1.0f, run + 1.0f, run + 2.0f + 1.0f})
        for (float x : {-2.0f, 2.0f}) EXPECT_TRUE(map.Blocked({{x, z, 0.0f}, {0.3f, 0.3f}})) << x << "," << z;
}

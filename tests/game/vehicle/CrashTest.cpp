/*
 * Drives the car into obstacles and checks what counts as a crash. A hit counts when a level
 * controller is present, neither end flag is set and the obstacle is off the player layer; it then
 * raises crashCount once and sets isCollided. The fixture puts an obstacle 8 m ahead and holds the
 * gas, and the tests step frames until the count changes or the time runs out.
 */
#include "VehicleTestContext.h"

#include "engine/physics/BoxCollider.h"
#include "engine/physics/LayerMask.h"

#include <string>

namespace {

class Crash : public VehicleTestContext {
protected:
    // An obstacle 8 m ahead of the car, across its path.
    engine::GameObject* Obstacle(const char* name, const char* layer, const char* tag, glm::vec3 size) {
        engine::GameObject* object = engine::GameObject::Create(name, scene);
        object->layer = engine::LayerMask::NameToLayer(layer);
        object->tag = tag;
        object->transform().SetPosition(glm::vec3(0.0f, size.y * 0.5f, 8.0f));
        // Only a collider is added, so a Rigidbody found on the obstacle later must come from the
        // hit.
        object->AddComponent<engine::BoxCollider>()->size = size;
        return object;
    }

    // Touch controls, lever in D, gas held until `seconds` have passed.
    void DriveInto(float seconds) {
        drive->isMobile = true;
        Lever(0);
        PressGas();
        Run(seconds);
    }
};

struct ObstacleCase {
    const char* name;
    const char* objectName;
    const char* layer;
    const char* tag;
    int crashes;
    bool getsBody;
};

class Obstacles : public Crash, public ::testing::WithParamInterface<ObstacleCase> {};

TEST_P(Obstacles, TouchingAnythingOffThePlayerLayerFailsOnce) {
    const ObstacleCase& c = GetParam();
    AddLevel();
    Spawn(0);
    engine::GameObject* obstacle = Obstacle(c.objectName, c.layer, c.tag, glm::vec3(3.0f, 0.9f, 0.4f));
    // Zero seconds only sets the controls; the loop below steps the frames so that it can stop at
    // the first crash. The PlayerLayer row runs all six seconds.
    DriveInto(0.0f);
    for (int i = 0; i < Frames(6.0f) && level->crashCount == 0; ++i) Frame();
    // One hit is one crash, however many of the car's shapes touched in that step.
    EXPECT_EQ(level->crashCount, c.crashes);
    EXPECT_EQ(drive->isCollided, c.crashes > 0);
    EXPECT_EQ(obstacle->GetComponent<engine::Rigidbody>() != nullptr, c.getsBody);
}

// A hit gives the obstacle a body only when it is both named "Duba" and tagged "CrashObject". The
// crate has just the tag and UntaggedConeName just the name, so they crash the car but get no
// body.
INSTANTIATE_TEST_SUITE_P(
    WheelDrive, Obstacles,
    ::testing::Values(ObstacleCase{"Wall", "Wall", "Level", "Untagged", 1, false},
                      ObstacleCase{"DefaultLayerCrate", "Crate", "Default", "CrashObject", 1, false},
                      ObstacleCase{"Cone", "Duba", "Default", "CrashObject", 1, true},
                      ObstacleCase{"UntaggedConeName", "Duba", "Default", "Untagged", 1, false},
                      ObstacleCase{"PlayerLayer", "Other", "Player", "Untagged", 0, false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(Crash, AKnockedConeFallsOver) {
    AddLevel();
    Spawn(0);
    engine::GameObject* cone = Obstacle("Duba", "Default", "CrashObject", glm::vec3(0.35f, 0.7f, 0.35f));
    DriveInto(5.0f);
    ASSERT_NE(cone->GetComponent<engine::Rigidbody>(), nullptr);
    const glm::vec3 up = cone->transform().up();
    // The cone's centre starts at half its 0.7 m height. Either sign of a knock is enough: a tilt
    // beyond about 26 degrees (cosine 0.9) or a shift of more than half a metre.
    const glm::vec3 moved = cone->transform().position() - glm::vec3(0.0f, 0.35f, 8.0f);
    EXPECT_TRUE(up.y < 0.9f || glm::length(moved) > 0.5f) << "the cone still stands where it was";
    EXPECT_EQ(level->crashCount, 1);
}

struct GateCase {
    const char* name;
    bool levelFinished;
    bool vehicleFrozen;
};

class CrashGates : public Crash, public ::testing::WithParamInterface<GateCase> {};

TEST_P(CrashGates, AContactAfterTheEndChangesNothing) {
    const GateCase& c = GetParam();
    AddLevel();
    Spawn(0);
    Obstacle("Wall", "Level", "Untagged", glm::vec3(3.0f, 0.9f, 0.4f));
    drive->isMobile = true;
    Lever(0);
    PressGas();
    // Each row sets one flag, so either must be enough alone. isFinishedGame is written directly,
    // because OnGameFinished() would also make the body kinematic.
    level->isFinished = c.levelFinished;
    drive->isFinishedGame = c.vehicleFrozen;
    Run(6.0f);
    EXPECT_EQ(level->crashCount, 0);
    EXPECT_FALSE(drive->isCollided);
}

INSTANTIATE_TEST_SUITE_P(WheelDrive, CrashGates,
                         ::testing::Values(GateCase{"LevelFinished", true, false},
                                           GateCase{"VehicleFrozen", false, true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(Crash, WithoutALevelControllerNothingFails) {
    Spawn(0);
    Obstacle("Wall", "Level", "Untagged", glm::vec3(3.0f, 0.9f, 0.4f));
    // A kinematic body does not answer to wheel forces, so it is freed by hand for the keyboard
    // drive.
    body->SetKinematic(false);
    drive->isMobile = false;
    keys->KeyDown(engine::KeyCode::UpArrow);
    Run(6.0f);
    EXPECT_FALSE(drive->isCollided);
    EXPECT_GT(Position().z, 3.0f) << "the car did reach the wall";
}

TEST_F(Crash, TheFirstHitFreezesTheCarAndASecondIsIgnored) {
    // The level's crash rule freezes the vehicle on the first hit; a second obstacle then hit by
    // the sliding car must not count.
    AddLevel();
    Spawn(0);
    Obstacle("Wall", "Level", "Untagged", glm::vec3(3.0f, 0.9f, 0.4f));
    DriveInto(0.1f);
    for (int i = 0; i < Frames(6.0f) && level->crashCount == 0; ++i) Frame();
    ASSERT_EQ(level->crashCount, 1);
    drive->OnGameFinished();
    // The second hit is a direct call, so the test does not depend on the frozen car reaching
    // another obstacle.
    drive->CollisionFromTrailer();
    Run(1.0f);
    EXPECT_EQ(level->crashCount, 1);
}

}  // namespace

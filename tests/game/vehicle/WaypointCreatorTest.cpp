/*
 * Checks the trail of points a car leaves in a level and where a respawn puts the car and its
 * caravan. Each trail is a pair of parallel lists, positions and Euler angles, one pair for the
 * car and one for the caravan. Tests either fill the lists by hand or drive to record them, then
 * call Respawn and read the resulting pose. Start has to come first in each test, because it
 * builds the level and finds the trail.
 */
#include "../level/LevelTestContext.h"

#include "game/vehicle/CaravanDetector.h"
#include "game/vehicle/WaypointCreator.h"
#include "game/vehicle/WheelDrive.h"

#include "engine/core/Quaternion.h"
#include "engine/physics/Rigidbody.h"

namespace {

// The respawn trail on the player's car in a real level: what it records and where a respawn
// puts the car.
class Trail : public LevelTestContext {
protected:
    void Start() {
        Build(2, Entry(60.0f, 40.0f, 20.0f));
        trail = level->waypointCreator.get();
        ASSERT_NE(trail, nullptr);
        // The trail must sit on the very car that the level drives.
        ASSERT_EQ(trail->gameObject().GetComponent<WheelDrive>(), level->wheelDrive.get());
        Run(3.5f);  // the count-down
    }
    // Points i = 0 … n-1 at (i, 0, 2i), turned 10·i degrees.
    static void Fill(std::vector<glm::vec3>& at, std::vector<glm::vec3>& turn, int n, float offset = 0.0f) {
        // Emptied first, so the count is exactly n. `offset` shifts only x, which keeps a
        // caravan's record apart from the car's: point 7 is (7, 0, 14) without it and (7.5, 0, 14)
        // with 0.5.
        at.clear();
        turn.clear();
        for (int i = 0; i < n; ++i) {
            at.emplace_back(static_cast<float>(i) + offset, 0.0f, 2.0f * static_cast<float>(i));
            turn.emplace_back(0.0f, 10.0f * static_cast<float>(i), 0.0f);
        }
    }
    static bool Near(const glm::vec3& a, const glm::vec3& b) { return glm::distance(a, b) < 1e-3f; }

    WaypointCreator* trail = nullptr;
};

TEST_F(Trail, ARespawnTakesTheThirdLastPointOrTheSpawnPoint) {
    struct Case {
        int points;
        int expected;  // index into the points; -1 = the spawn point
    };
    // The index is the count minus 3: 4 points give 1 and 10 give 7. Three points would give 0 but
    // still fall back to the spawn point, so a trail is used from four points on.
    for (const Case& c : {Case{0, -1}, Case{3, -1}, Case{4, 1}, Case{10, 7}}) {
        SCOPED_TRACE(std::to_string(c.points) + " points");
        // Each case gets a new level, so no pose or record is carried over from the one before.
        engine::Runtime::Reset();
        SetUp();
        Start();
        engine::Transform& spawn = level->spawnPoint->transform();
        // A position off the trail and a yaw that no expected point has, so the two outcomes
        // cannot be mistaken for each other.
        spawn.SetPositionAndRotation({1.0f, 0.0f, -4.0f}, engine::Quaternion::Euler(0.0f, 30.0f, 0.0f));
        Fill(trail->positions, trail->eulers, c.points);
        auto* body = trail->gameObject().GetComponent<engine::Rigidbody>();
        // Gives the car something to lose: a respawn has to stop both its movement and its spin.
        body->SetVelocity({0.0f, 0.0f, 6.0f});
        body->SetAngularVelocity({0.0f, 2.0f, 0.0f});

        trail->Respawn();
        const glm::vec3 want = c.expected < 0 ? spawn.position() : trail->positions[static_cast<std::size_t>(c.expected)];
        const float yaw = c.expected < 0 ? 30.0f : 10.0f * static_cast<float>(c.expected);
        EXPECT_TRUE(Near(trail->transform().position(), want));
        EXPECT_NEAR(trail->transform().eulerAngles().y, yaw, 0.01f);
        EXPECT_EQ(body->velocity(), glm::vec3(0.0f));
        EXPECT_EQ(body->angularVelocity(), glm::vec3(0.0f));
        EXPECT_EQ(trail->positions.size(), static_cast<std::size_t>(c.points));  // the trail is kept
    }
}

TEST_F(Trail, OnlyAMovingCarLeavesPointsHalfASecondApart) {
    Start();
    Run(2.0f);
    EXPECT_TRUE(trail->positions.empty()) << "a standing car records nothing";

    level->gas();
    Run(3.0f);
    level->gasKes();
    // Read before another frame runs, so the frozen car can later be held to exactly this count.
    const std::size_t driven = trail->positions.size();
    // Moving for most of 3 s at one point per 0.5 s and a frame.
    EXPECT_GE(driven, 4u);
    EXPECT_LE(driven, 6u);
    EXPECT_EQ(trail->eulers.size(), driven);
    // Strictly rising z also rules out the same spot being recorded twice.
    for (std::size_t i = 1; i < driven; ++i) EXPECT_GT(trail->positions[i].z, trail->positions[i - 1].z);

    level->wheelDrive->OnGameFinished();
    Run(2.0f);
    EXPECT_EQ(trail->positions.size(), driven) << "a frozen car records nothing";
}

TEST_F(Trail, TheTrailerFollowsItsOwnRecordOrGoesBackToItsStart) {
    Start();
    engine::GameObject* caravan = engine::GameObject::Create("Caravan", scene);
    caravan->AddComponent<engine::Rigidbody>();
    auto* detector = caravan->AddComponent<CaravanDetector>();
    caravan->transform().SetPositionAndRotation({0.0f, 0.0f, -6.0f}, glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
    Frame();  // the detector takes its start pose
    trail->caravanDetector = engine::Ref<CaravanDetector>(detector);

    Fill(trail->positions, trail->eulers, 10);
    Fill(trail->caravanPosition, trail->caravanEuler, 10, 0.5f);
    trail->Respawn();
    // Index 7 of the caravan's own list, x = 7.5, where the car's list has x = 7.
    EXPECT_TRUE(Near(caravan->transform().position(), trail->caravanPosition[7]));

    // Only the car's lists are cut short; the caravan still has ten points. That it returns to its
    // start anyway shows that the car's count decides for both.
    Fill(trail->positions, trail->eulers, 2);
    trail->Respawn();
    EXPECT_TRUE(Near(caravan->transform().position(), {0.0f, 0.0f, -6.0f}));
}

}  // namespace

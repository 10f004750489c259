/*
 * Tests that a spawned vehicle's wheels carry their rim and caliper sets in a fixed child order,
 * that opening an index shows one variant, that spawning again replaces the sets, and that the
 * parts follow the simulated wheel. The tests start from Spawn, act through `drive` and mostly
 * read the result back from the transform tree under `vehicle`. Shown reduces a set to the indices
 * of its active children, and Heading gives the angle that the driving test compares between rim,
 * caliper and car.
 */
#include "VehicleTestContext.h"
#include "content/vehicles/WheelPartSets.h"

#include <cmath>
#include <string>
#include <vector>

namespace {

const std::vector<std::string> kWheels{"FrontLeft", "FrontRight", "RearLeft", "RearRight"};

class WheelParts : public VehicleTestContext {
protected:
    // The active variants of set `child` (0 rims, 1 calipers) on wheel `name`, by index.
    std::vector<int> Shown(const std::string& name, std::size_t child) const {
        const engine::Transform* set = vehicle->transform().Find(name)->GetChild(child);
        std::vector<int> shown;
        for (std::size_t i = 0; i < set->childCount(); ++i)
            if (set->GetChild(i)->gameObject().activeSelf()) shown.push_back(static_cast<int>(i));
        return shown;
    }

    // Heading about world up of a part's axle, degrees.
    static float Heading(const engine::Transform& t) {
        // The part's local X serves as its axle. A turn of 90 degrees about world up takes +X to
        // (0, 0, -1), so negating z makes atan2(1, 0) return +90; an unturned part gives 0.
        const glm::vec3 axle = t.rotation() * glm::vec3(1.0f, 0.0f, 0.0f);
        return glm::degrees(std::atan2(-axle.z, axle.x));
    }
};

TEST_F(WheelParts, EveryWheelCarriesItsRimSetFirstAndItsCaliperSetSecond) {
    Spawn(0);
    // Both tables follow the order of kWheels, because the loop uses one index `w` for the wheel
    // name and its lists.
    const std::vector<std::vector<engine::Ref<engine::GameObject>>*> rimLists{
        &drive->frontLeft, &drive->frontRight, &drive->rearLeft, &drive->rearRight};
    const std::vector<std::vector<engine::Ref<engine::GameObject>>*> caliperLists{
        &drive->frontLeftCaliper, &drive->frontRightCaliper, &drive->rearLeftCaliper,
        &drive->rearRightCaliper};
    for (std::size_t w = 0; w < kWheels.size(); ++w) {
        const engine::Transform* wheel = vehicle->transform().Find(kWheels[w]);
        ASSERT_GE(wheel->childCount(), 2u) << kWheels[w];
        const engine::Transform* rims = wheel->GetChild(0);
        const engine::Transform* calipers = wheel->GetChild(1);
        EXPECT_EQ(rims->gameObject().name, "Rims");
        EXPECT_EQ(calipers->gameObject().name, "Calipers");
        // Wheels tagged RightWheel carry their sets mirrored along X, on the set itself and not on
        // each variant.
        const float mirror = wheel->gameObject().CompareTag("RightWheel") ? -1.0f : 1.0f;
        EXPECT_EQ(rims->localScale(), glm::vec3(mirror, 1.0f, 1.0f)) << kWheels[w];
        EXPECT_EQ(calipers->localScale(), glm::vec3(mirror, 1.0f, 1.0f)) << kWheels[w];
        ASSERT_EQ(rimLists[w]->size(), static_cast<std::size_t>(WheelPartSets::kRimVariants)) << kWheels[w];
        ASSERT_EQ(caliperLists[w]->size(), static_cast<std::size_t>(WheelPartSets::kCaliperVariants));
        // Compares identity, not names: entry i of the list has to be child i of the set, so that
        // an index given to OpenRim means the same variant that Shown reports.
        for (std::size_t i = 0; i < rimLists[w]->size(); ++i)
            EXPECT_EQ((*rimLists[w])[i].get(), &rims->GetChild(i)->gameObject())
                << kWheels[w] << " rim " << i;
        for (std::size_t i = 0; i < caliperLists[w]->size(); ++i)
            EXPECT_EQ((*caliperLists[w])[i].get(), &calipers->GetChild(i)->gameObject());
    }
}

TEST_F(WheelParts, OpenRimAndOpenCaliperShowOneVariantOnEveryWheel) {
    Spawn(0);
    // Calipers get 2, 5 and 0 against rims 3, 0 and 5. The two indices never match, so a call that
    // switched the wrong set would show up.
    for (int index : {3, 0, 5}) {
        drive->OpenRim(index);
        drive->OpenCaliper(5 - index);
        for (const std::string& wheel : kWheels) {
            EXPECT_EQ(Shown(wheel, 0), std::vector<int>{index}) << wheel << " rim " << index;
            EXPECT_EQ(Shown(wheel, 1), std::vector<int>{5 - index}) << wheel << " caliper " << 5 - index;
        }
    }
    // A stored index the set does not have shows none of it, and breaks nothing.
    drive->OpenRim(WheelPartSets::kRimVariants);
    for (const std::string& wheel : kWheels) EXPECT_TRUE(Shown(wheel, 0).empty()) << wheel;
    drive->OpenRim(1);
    EXPECT_EQ(Shown("RearRight", 0), std::vector<int>{1});
}

TEST_F(WheelParts, SpawningTheSetsAgainReplacesThemAndKeepsTheirOrder) {
    Spawn(0);
    const engine::Ref<engine::GameObject> oldRims(
        &vehicle->transform().Find("FrontLeft")->GetChild(0)->gameObject());
    // Calipers first this time: the rim set must still end up in front of them.
    drive->SpawnAllCalipers();
    drive->SpawnAllRims();
    for (const std::string& name : kWheels) {
        const engine::Transform* wheel = vehicle->transform().Find(name);
        // Checked before any frame has run: the old sets must be off the wheel as soon as the
        // spawn calls return, even though their destruction is only expected after Frame().
        ASSERT_EQ(wheel->childCount(), 2u) << name << ": the old sets left the wheel";
        EXPECT_EQ(wheel->GetChild(0)->gameObject().name, "Rims");
        EXPECT_EQ(wheel->GetChild(1)->gameObject().name, "Calipers");
    }
    EXPECT_EQ(drive->frontLeft.front().get(),
              &vehicle->transform().Find("FrontLeft")->GetChild(0)->GetChild(0)->gameObject());
    Frame();
    EXPECT_FALSE(oldRims) << "the replaced set is destroyed";
    drive->OpenRim(2);
    EXPECT_EQ(Shown("FrontLeft", 0), std::vector<int>{2});
}

TEST_F(WheelParts, AMissingSetTemplateIsReportedAndLeavesTheWheelsAlone) {
    Spawn(0);
    // The path is changed after Spawn, so the wheels already have good sets that the failed lookup
    // must leave in place, lists included.
    drive->rimParent = "VehicleParts/Nothing/Rims";
    drive->SpawnAllRims();
    EXPECT_TRUE(engine::Log::Contains("VehicleParts/Nothing/Rims"));
    EXPECT_EQ(vehicle->transform().Find("FrontLeft")->GetChild(0)->gameObject().name, "Rims");
    EXPECT_EQ(drive->frontLeft.size(), static_cast<std::size_t>(WheelPartSets::kRimVariants));
}

TEST_F(WheelParts, RimsFollowTheSimulatedWheelAndCalipersSteerWithoutSpinning) {
    AddLevel();
    Spawn(0);
    drive->isMobile = true;
    Lever(0);
    PressGas();
    drive->angleinput = 15.0f;
    engine::WheelCollider* front = Wheel("FrontLeft");
    const engine::Transform& rims = *front->transform().GetChild(0);
    const engine::Transform& calipers = *front->transform().GetChild(1);
    float rimTurn = 0.0f;
    glm::vec3 lastRimUp = rims.up();
    for (int i = 0; i < Frames(3.0f); ++i) {
        Frame();
        glm::vec3 position;
        glm::quat rotation;
        front->GetWorldPose(position, rotation);
        // Checked in every frame, so a part that lags behind the wheel's pose by one frame fails
        // while the car is moving.
        ASSERT_LT(glm::length(rims.position() - position), 1e-4f) << "frame " << i;
        ASSERT_LT(glm::length(calipers.position() - position), 1e-4f);
        // The calipers keep the rim's heading however far the rim has spun...
        const float headingGap =
            std::fmod(std::abs(Heading(calipers) - Heading(rims)) + 180.0f, 360.0f) - 180.0f;
        // Headings wrap at 180 degrees, so nearly equal ones can differ by almost 360. A raw gap
        // of 359.8 becomes 539.8, then 179.8 after fmod, then -0.2, which passes.
        ASSERT_LT(std::abs(headingGap), 0.5f) << "frame " << i;
        // ...and stay upright with the car instead of turning with the tyre.
        ASSERT_GT(glm::dot(calipers.up(), vehicle->transform().up()), 0.99f) << "frame " << i;
        // Sums the unsigned angle between successive up vectors, since one orientation cannot tell
        // a full turn from none. Rounding can push the dot product just past 1, where acos would
        // return NaN, hence the clamp.
        rimTurn += glm::degrees(std::acos(std::clamp(glm::dot(lastRimUp, rims.up()), -1.0f, 1.0f)));
        lastRimUp = rims.up();
    }
    EXPECT_GT(rimTurn, 360.0f) << "the rim rolled with the wheel";
    // Adding 540 (360 + 180) keeps fmod's argument positive for differences above -540 and brings
    // the result into -180..180: a difference of -350 gives 190, then 10.
    const float steer = std::fmod(Heading(calipers) - Yaw() + 540.0f, 360.0f) - 180.0f;
    EXPECT_NEAR(steer, drive->angle, 1.0f) << "the calipers point where the wheel steers";
}

}  // namespace

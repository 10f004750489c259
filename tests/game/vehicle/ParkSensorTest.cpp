/*
 * Checks the parking sensors from the obstacle rules up to the beep. The first group asks
 * ParkSensor's static rules about a bare object. The second stands a real car in front of a wall
 * or bump, lets trigger contacts raise flags by position and zone, and reads those flags, the
 * panel segments and the log. The third raises flags by hand and measures the resulting tone frame
 * by frame. Positions 0 to 3 are the front and 4 to 7 the rear, a lower zone is nearer, and
 * NearestZone() gives -1 when no flag is raised.
 */
#include "SoundLevelContext.h"

#include "content/vehicles/VehicleBlueprint.h"
#include "game/vehicle/ParkSensor.h"

#include "engine/physics/LayerMask.h"

#include <algorithm>

namespace {

// ---- which objects are obstacles ---------------------------------------------------------------

class ObstacleRules : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Runtime::Reset();
        engine::PhysicsSettings::RestoreDefaults();
    }
    void TearDown() override { engine::Runtime::Reset(); }
};

// Counts() decides whether contact raises a zone and ClearsOnExit() whether leaving lowers it. The
// second is wider: "ContainerBlue 1" counts only for a low vehicle but clears for both, as the
// exit rule takes no height.
TEST_F(ObstacleRules, StayAndExitFollowNameAndLayer) {
    struct Case {
        const char* name;
        const char* layer;  // "" = Default (0)
        bool low;           // the player's vehicle stands below 0.8 m
        bool counts;
        bool clearsOnExit;
    };
    const Case cases[] = {
        {"Cit_Collider", "", true, true, true},           // the kerb collider on the default layer
        {"Cit_Collider (4)", "Ground", true, false, false},  // … but only there
        {"Fence12", "Ground", true, true, true},           // a fence on any layer
        {"FenceRoadBump", "Level", true, true, true},      // the fence rule comes first
        {"Wall", "Level", true, true, true},
        {"Wall", "", true, false, false},                  // outside "Level" nothing else counts
        {"RoadBump 2", "Level", true, false, false},       // driven over, and never clears
        {"ContainerBlue 1", "Level", true, true, true},
        {"ContainerBlue 1", "Level", false, false, true},  // a car up on a deck is above it
        {"Container", "Level", false, false, true},
        {"ContainerRed 3", "Level", true, true, true},
        {"Planks", "Level", true, false, true},            // planks lie flat: never an obstacle
        {"Plank", "Level", false, false, true},
    };
    // One object is renamed and moved between layers for the whole table, since both rules look
    // only at the object they are given and keep no state here.
    engine::GameObject* object = engine::GameObject::Create("probe");
    for (const Case& c : cases) {
        object->name = c.name;
        object->layer = *c.layer ? engine::LayerMask::NameToLayer(c.layer) : 0;
        // A negative layer would mean the name is unknown, and the case would then test a layer
        // other than the one written in the table.
        ASSERT_GE(object->layer, 0) << c.layer;
        EXPECT_EQ(ParkSensor::Counts(*object, c.low), c.counts) << c.name << " on " << c.layer << " low " << c.low;
        EXPECT_EQ(ParkSensor::ClearsOnExit(*object), c.clearsOnExit) << c.name << " on " << c.layer;
    }
}

// ---- zones and the panel, with the real car and real triggers ------------------------------------

class SensorZones : public SoundLevelContext {
protected:
    // A wall across the lot `gap` m behind the rear bumper of car 0 standing at the spawn point.
    std::string WallBehind(float gap, const std::string& name = "Wall") {
        // This must be the car the level spawns; BuySensors() selects car 0 by default.
        const float length = VehicleBlueprint::ForCar(cars.at(0)).bodySize.z;
        const float z = -length * 0.5f - gap - 0.1f;
        return R"({"ground": {"halfSize": [30, 30]},
                   "spawnPoint": {"position": [0, 0, 0], "yaw": 0},
                   "spots": [{"name": "ParkSpot1", "position": [0, 0, 15], "size": [3.2, 2.0, 6.4]}],
                   "obstacles": [{"name": ")" +
               name + R"(", "layer": "Level", "position": [0, 0, )" + std::to_string(z) +
               R"(], "size": [8, 1.5, 0.2]}]})";
    }
    // The first gas press makes the body dynamic; a kinematic car standing by a static wall is a
    // pair the physics does not test again.
    void Release() const { car()->GetComponent<engine::Rigidbody>()->SetKinematic(false); }
    // A segment that does not exist counts as dark.
    bool Lit(int position, int zone) const {
        engine::GameObject* segment = sensors()->Segment(position, zone);
        return segment && segment->activeSelf();
    }
};

TEST_F(SensorZones, AWallBehindLightsEveryRearColumnUpToItsZoneAndClearsWhenGone) {
    BuySensors(false, true);
    Prefs::Set(Keys::Effects, 1);
    Build(1, Entry(60, 40, 20), WallBehind(0.5f));  // beyond zone 0 (0.35 m), inside zone 1 (0.7 m)
    Run(0.2f);
    ParkSensorManager& m = *sensors();
    // Zones are cumulative: a wall 0.5 m away lies within the reach of zones 1, 2 and 3, so the
    // three flags are raised together and the nearest gives the result.
    for (int position = 4; position < 8; ++position) {
        EXPECT_EQ(m.zones(position), (ParkSensorManager::Zones{false, true, true, true})) << position;
        EXPECT_FALSE(Lit(position, 0)) << position;
        for (int zone = 1; zone < 4; ++zone) EXPECT_TRUE(Lit(position, zone)) << position << "/" << zone;
    }
    for (int position = 0; position < 4; ++position)
        EXPECT_EQ(m.zones(position), (ParkSensorManager::Zones{})) << "the front senses nothing behind";
    EXPECT_EQ(m.NearestZone(), 1);
    EXPECT_TRUE(m.sensorUi->activeSelf()) << "lever in D";
    Release();
    // Wiping the flags by hand means that only contact still reported during the next three
    // seconds can raise them again.
    for (int position = 0; position < 8; ++position) m.zones(position) = {};
    Run(3.0f);
    EXPECT_EQ(m.NearestZone(), 1) << "standing by the wall keeps it sensed";

    engine::GameObject* wall = engine::GameObject::Find("Wall");
    ASSERT_NE(wall, nullptr);
    // Switching the wall off has to count as leaving the zones, though neither body has moved.
    wall->SetActive(false);
    Run(0.1f);
    EXPECT_EQ(m.NearestZone(), -1);
    for (int position = 4; position < 8; ++position)
        for (int zone = 0; zone < 4; ++zone) EXPECT_FALSE(Lit(position, zone));
}

TEST_F(SensorZones, ARoadBumpIsNeitherSensedNorClears) {
    BuySensors(false, true);
    Build(1, Entry(60, 40, 20), WallBehind(0.5f, "RoadBump"));
    Run(0.2f);
    EXPECT_EQ(sensors()->NearestZone(), -1);
    // A zone raised by hand stays raised when the bump leaves: leaving clears only obstacles.
    sensors()->SetZone(4, 2, true);
    // The flag at position 4, zone 2 was not raised by the bump, so if leaving cleared it,
    // NearestZone() would drop from 2 to -1.
    engine::GameObject::Find("RoadBump")->SetActive(false);
    Run(0.1f);
    EXPECT_EQ(sensors()->NearestZone(), 2);
}

TEST_F(SensorZones, WithEffectsOffThePanelStillLightsButNothingBeeps) {
    BuySensors(false, true);
    Prefs::Set(Keys::Effects, 0);
    Build(1, Entry(60, 40, 20), WallBehind(0.5f));
    // With the clock running, the mute that holds before the start cannot be the cause of the
    // silence.
    level->isTimerStarted = true;
    SoundRun(2.0f);
    EXPECT_TRUE(Lit(6, 1));
    ASSERT_NE(beep(), nullptr);
    EXPECT_TRUE(beep()->startedClips().empty());
    EXPECT_EQ(beep()->volume, 0.0f);
}

TEST_F(SensorZones, WithoutThePanelEachZoneReportsItOnceAndNothingIsRaised) {
    BuySensors(false, true);
    Build(1, Entry(60, 40, 20), WallBehind(0.5f));
    Frame();  // the car placed in the first frame starts in the second
    Release();
    // Dropping the panel reference and then the flags and the log leaves a clean start, so what
    // follows comes from contacts made without a panel.
    sensors()->sensorUi = {};
    for (int position = 0; position < 8; ++position) sensors()->zones(position) = {};
    engine::Log::Clear();
    Run(0.5f);
    EXPECT_EQ(sensors()->NearestZone(), -1);
    const auto lines = engine::Log::Lines();
    const auto reports = std::count_if(lines.begin(), lines.end(), [](const std::string& line) {
        return line.find("sensorManager.sensorUi variable is empty!") != std::string::npos;
    });
    // Three zones at four positions give 12 lines. A report for each contact step over the half
    // second would give far more.
    EXPECT_EQ(reports, 12) << "zones 1 … 3 of the four rear positions";
}

TEST_F(SensorZones, NoSensorBoughtRemovesTheZonesAndSwitchesTheManagerOff) {
    BuySensors(false, false);
    Build(1, Entry(60, 40, 20), WallBehind(0.5f));
    Run(0.2f);
    EXPECT_EQ(car()->transform().Find("ParkSensor"), nullptr);
    EXPECT_FALSE(sensors()->isEnabled());
    EXPECT_FALSE(engine::GameObject::Find("SensorPanel")) << "the panel never shows";
    EXPECT_FALSE(level->isFrontSensorPurchased || level->isRearSensorPurchased);
}

// The lever decides: D and R show the panel, N and P hide it. The speed loop proves that D keeps
// it open above 3, and the frame after a lever change gives the manager time to act.
TEST_F(SensorZones, PanelShowsInDriveAndReverseEvenAtSpeedAndHidesInNeutralAndPark) {
    BuySensors(true, false);
    Build(1, Entry(60, 40, 20), OneSpotLevel());
    Frame();
    ParkSensorManager& m = *sensors();
    EXPECT_TRUE(level->isFrontSensorPurchased);
    EXPECT_TRUE(m.isFrontPurchased);
    EXPECT_FALSE(m.isRearPurchased);
    // D at the start wakes both groups, though only the front was bought.
    EXPECT_TRUE(m.sensorUi->activeSelf());
    EXPECT_TRUE(m.frontSensorCollider->activeSelf());
    EXPECT_TRUE(m.rearSensorCollider->activeSelf());

    level->gas();
    for (int i = 0; i < 400 && level->wheelDrive->speed <= 3.5f; ++i) Frame();
    ASSERT_GT(level->wheelDrive->speed, 3.0f);
    EXPECT_TRUE(m.sensorUi->activeSelf()) << "D wins over the speed rule";
    level->gasKes();
    level->SetGearN();
    Frame();
    EXPECT_FALSE(m.sensorUi->activeSelf());
    level->SetGearR();
    Frame();
    EXPECT_TRUE(m.sensorUi->activeSelf());
    level->SetGearP();
    Frame();
    EXPECT_FALSE(m.sensorUi->activeSelf());
}

// ---- the beep --------------------------------------------------------------------------------------

class SensorBeep : public SoundLevelContext {
protected:
    // The base SetUp() must come first because it loads the catalogue that BuySensors() looks the
    // car up in. The clock is started by hand at the end, as the beep stays muted without it.
    void SetUp() override {
        SoundLevelContext::SetUp();
        BuySensors(true, true);
        Prefs::Set(Keys::Effects, 1);
        Build(1, Entry(60, 40, 20), OneSpotLevel());
        Frame();
        ASSERT_NE(beep(), nullptr);
        level->isTimerStarted = true;
    }

    // Times (s from now) at which a tone started, and the share of frames it sounded, over `seconds`.
    struct Heard {
        std::vector<float> onsets;
        float soundingSeconds = 0.0f;
    };
    // Clearing the list first means that a tone already sounding adds to soundingSeconds but not
    // to onsets. Times are whole frames, so a tone of 0.07 s, or 4.2 frames, is measured as about
    // 4 or 5 frames.
    Heard Listen(float seconds) {
        Heard heard;
        beep()->ClearStarted();
        const int frames = static_cast<int>(std::lround(seconds / kSoundFrame));
        for (int i = 1; i <= frames; ++i) {
            SoundFrame();
            if (beep()->startedClips().size() > heard.onsets.size()) heard.onsets.push_back(i * kSoundFrame);
            if (beep()->volume > 0.0f && !beep()->mute) heard.soundingSeconds += kSoundFrame;
        }
        return heard;
    }
};

TEST_F(SensorBeep, TheNearestZoneSetsTheCycleWithASeventyMillisecondTone) {
    struct Case {
        int zone;
        float cycle;  // s
    };
    for (const Case c : {Case{1, 0.17f}, Case{2, 0.47f}, Case{3, 0.77f}}) {
        // The flags of the case before must go, or its nearer zone would win: zone 1 left raised
        // would hide zone 2.
        sensors()->zones(5) = {};
        sensors()->SetZone(5, c.zone, true);
        Listen(1.0f);  // into the rhythm
        const Heard heard = Listen(8.0f);
        ASSERT_GE(heard.onsets.size(), 5u) << "zone " << c.zone;
        // The mean covers the gaps between onsets, one fewer than the onsets. For zone 1, 0.17 s
        // is 10.2 frames, so a cycle ends on frame 11, at 0.183 s, inside the allowed 0.169 to
        // 0.188 s.
        const float mean = (heard.onsets.back() - heard.onsets.front()) / static_cast<float>(heard.onsets.size() - 1);
        // The clock moves in whole frames: a cycle ends in the first frame past its length.
        EXPECT_GE(mean, c.cycle - 1e-3f) << "zone " << c.zone;
        EXPECT_LE(mean, c.cycle + kSoundFrame + 1e-3f) << "zone " << c.zone;
        const float tone = heard.soundingSeconds / static_cast<float>(heard.onsets.size());
        EXPECT_NEAR(tone, 0.07f, kSoundFrame + 1e-3f) << "zone " << c.zone;
        for (const std::string& clip : beep()->startedClips()) EXPECT_EQ(clip, "SensorBeep");
    }
}

TEST_F(SensorBeep, TheNearerOfTwoCornersWinsAndZoneZeroIsOneSteadyTone) {
    sensors()->SetZone(0, 3, true);
    // Zone 3 at the front alone would give a cycle of 0.77 s; a mean below 0.2 s shows that zone 1
    // at the rear sets the pace.
    sensors()->SetZone(7, 1, true);
    Listen(1.0f);
    const Heard fast = Listen(4.0f);
    ASSERT_GE(fast.onsets.size(), 2u);
    EXPECT_LT((fast.onsets.back() - fast.onsets.front()) / static_cast<float>(fast.onsets.size() - 1), 0.2f);

    sensors()->SetZone(2, 0, true);
    // The steady tone starts within this half second, so the next window should hold sound in its
    // whole length but no onset.
    Listen(0.5f);
    const Heard steady = Listen(3.0f);
    EXPECT_TRUE(steady.onsets.empty()) << "no new tone while it sounds";
    EXPECT_NEAR(steady.soundingSeconds, 3.0f, 1e-3f);
    EXPECT_EQ(beep()->volume, ParkSensorManager::kBeepVolume);
}

TEST_F(SensorBeep, SilentInNeutralAndParkAtOnce) {
    sensors()->SetZone(4, 0, true);
    Listen(0.5f);
    ASSERT_GT(beep()->volume, 0.0f);
    // Levers 1 and 3 are neutral and park. Zone 0 stays raised throughout, so only the lever can
    // explain the silence.
    for (const int lever : {1, 3}) {
        if (lever == 1) level->SetGearN();
        else level->SetGearP();
        SoundFrame();
        SoundFrame();  // the volume worked out in one frame applies in the next
        EXPECT_EQ(beep()->volume, 0.0f);
        const Heard heard = Listen(2.0f);
        EXPECT_TRUE(heard.onsets.empty());
        EXPECT_EQ(heard.soundingSeconds, 0.0f);
        // Back in D the tone returns, so the second pass also starts from a sounding beep.
        level->SetGearD();
        Listen(0.5f);
    }
}

TEST_F(SensorBeep, MutedBeforeTheClockStartsAndAfterTheFinish) {
    // Zone 1 pulses, so a running beep gives repeated onsets, where zone 0 could hold one tone
    // through the window.
    sensors()->SetZone(4, 1, true);
    level->isTimerStarted = false;
    Heard heard = Listen(2.0f);
    EXPECT_TRUE(beep()->mute);
    EXPECT_TRUE(heard.onsets.empty());
    EXPECT_EQ(heard.soundingSeconds, 0.0f);

    level->isTimerStarted = true;
    heard = Listen(2.0f);
    EXPECT_FALSE(beep()->mute);
    EXPECT_FALSE(heard.onsets.empty());

    // The clock flag is still set here, so the finish mutes the beep by itself.
    level->isFinished = true;
    heard = Listen(1.0f);
    EXPECT_TRUE(beep()->mute);
    EXPECT_EQ(heard.soundingSeconds, 0.0f);
}

}  // namespace

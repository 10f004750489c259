/*
 * Steps the engine loop and the suspension creak frame by frame and checks what reaches their
 * audio sources: playing, mute, pitch and volume. The fixture gives each test a fresh runtime and
 * preference store with effects on; the test then calls MakeCar or MakeSuspension, writes speed,
 * pedal, rotation or preference, and runs frames so the sound components react. The component
 * pointers belong to the current runtime, so a test that resets it has to build the vehicle again
 * before touching them.
 */
#include "game/data/Keys.h"
#include "game/data/Prefs.h"
#include "game/vehicle/CarSoundManager.h"
#include "game/vehicle/TruckBusSuspensionSound.h"
#include "game/vehicle/WheelDrive.h"

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Quaternion.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/prefs/MemoryPreferenceStore.h"
#include "engine/prefs/PlayerPrefs.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

namespace {

// A vehicle reduced to what its sounds read: a drive model switched off, so its `speed` and
// pedal fields hold what the test writes, and the sound components on the real runtime.
class VehicleSound : public ::testing::Test {
protected:
    static constexpr float kFrame = 1.0f / 60.0f;

    void SetUp() override {
        engine::Runtime::Reset();
        // The store has to be in place before the effects setting is written on the next line.
        engine::PlayerPrefs::Install(std::make_unique<engine::MemoryPreferenceStore>());
        Prefs::Set(Keys::Effects, 1);
        // 11025 samples at 22050 Hz are half a second of sound, so a source still playing after
        // longer runs must be looping.
        loop = std::make_shared<engine::AudioClip>("EngineSmallCar", std::vector<float>(11025, 0.1f), 22050);
    }
    void TearDown() override {
        engine::Runtime::Reset();
        engine::PlayerPrefs::Install(nullptr);
    }

    void MakeCar() {
        vehicle = engine::GameObject::Create("Car");
        source = vehicle->AddComponent<engine::AudioSource>();
        drive = vehicle->AddComponent<WheelDrive>();
        drive->SetEnabled(false);
        drive->isMobile = true;
        engineSound = vehicle->AddComponent<CarSoundManager>();
        engineSound->currentCarAudio = loop;
        // Neighbouring entries are 3, 4 and 7 apart, the same widths the pitch cases below divide
        // by.
        engineSound->gearRatio = {0.0f, 3.0f, 7.0f, 14.0f, 20.0f};
    }
    // Hangs the creak on a child with its own source, silent at first, and returns the component
    // so that a test can set its multipliers before the first frame runs.
    TruckBusSuspensionSound& MakeSuspension(TruckBusSuspensionSound::CarType type) {
        MakeCar();
        // Only the creak is under test here, so the engine sound on the parent is switched off.
        engineSound->SetEnabled(false);
        engine::GameObject* child = vehicle->AddChild("Suspension");
        creak = child->AddComponent<engine::AudioSource>();
        creak->clip = loop;
        creak->volume = 0.0f;
        auto* sound = child->AddComponent<TruckBusSuspensionSound>();
        sound->suspensionSource = engine::Ref<engine::AudioSource>(creak);
        sound->carType = type;
        return *sound;
    }

    void Frame() { engine::Runtime::RunFrame(kFrame); }
    void Run(float seconds) {
        // Rounding matters: 1.9 s is 114 frames, and a float quotient just below 114 would lose
        // one if it were cut off.
        for (int i = 0, n = static_cast<int>(std::lround(seconds / kFrame)); i < n; ++i) Frame();
    }

    std::shared_ptr<engine::AudioClip> loop;
    engine::GameObject* vehicle = nullptr;
    engine::AudioSource* source = nullptr;
    engine::AudioSource* creak = nullptr;
    WheelDrive* drive = nullptr;
    CarSoundManager* engineSound = nullptr;
};

// ---- engine ----------------------------------------------------------------------------------

TEST_F(VehicleSound, EngineLoopStartsWithEffectsAndStaysMutedWithout) {
    MakeCar();
    Frame();
    EXPECT_TRUE(source->isPlaying());
    EXPECT_TRUE(source->loop);
    EXPECT_FALSE(source->mute);
    EXPECT_EQ(source->startedClips(), std::vector<std::string>{"EngineSmallCar"});

    // The setting changes before a new car is built, so its very first frame already sees effects
    // off.
    engine::Runtime::Reset();
    Prefs::Set(Keys::Effects, 0);
    MakeCar();
    Frame();
    EXPECT_TRUE(source->mute);
    EXPECT_TRUE(source->startedClips().empty());
    engineSound->SetSoundAfterGasolineFix();  // a refill does not wake it
    EXPECT_TRUE(source->mute);
    EXPECT_TRUE(source->startedClips().empty());
}

TEST_F(VehicleSound, PitchBandsChangeAboveThreeAndSix) {
    MakeCar();
    struct Case {
        float speed;  // m/s
        int gear;
        float pitch;  // with no throttle offset: 1 + 0.5 × speed / band width
    };
    const Case cases[] = {
        {0.0f, 1, 1.0f},
        {2.9f, 1, 1.0f + 0.5f * 2.9f / 3.0f},
        {3.0f, 1, 1.5f},  // 3 itself is still the first band
        {3.1f, 2, 1.0f + 0.5f * 3.1f / 4.0f},
        {6.0f, 2, 1.0f + 0.5f * 6.0f / 4.0f},
        {6.1f, 3, 1.0f + 0.5f * 6.1f / 7.0f},
        {12.0f, 3, 1.0f + 0.5f * 12.0f / 7.0f},
    };
    Frame();
    // Example: 3.0 m/s is still in the first band and gives 1 + 0.5 × 3 / 3 = 1.5, while 3.1 m/s
    // is in the second and gives 1 + 0.5 × 3.1 / 4 = 1.3875.
    for (const Case& c : cases) {
        drive->speed = c.speed;
        drive->isPressedGas = false;
        // Clears both the offset and the target it eases towards; otherwise a remainder would add
        // to the pitch that speed alone should give.
        engineSound->gasinp = engineSound->gasinpB = 0.0f;
        Frame();
        EXPECT_EQ(engineSound->gear, c.gear) << c.speed;
        EXPECT_NEAR(source->pitch, c.pitch, 1e-4f) << c.speed;
    }
    // Going up a band drops the pitch: the shift is heard.
    drive->speed = 3.0f;
    Frame();
    const float belowShift = source->pitch;
    drive->speed = 3.05f;
    Frame();
    // With the numbers of the first two bands: 1.5 at 3.0 m/s against about 1.381 at 3.05 m/s.
    EXPECT_LT(source->pitch, belowShift);
}

TEST_F(VehicleSound, HeldGasEasesPitchOffsetAndVolumeUpAndReleaseEasesThemBack) {
    MakeCar();
    Frame();
    // Starts the easing from a known volume, whatever the first frame left.
    source->volume = CarSoundManager::kIdleVolume;
    drive->isPressedGas = true;
    // The offset follows last frame's target, so it lags the pedal by one frame; each frame it
    // closes 5 × dt of the gap (the volume 2 × dt of its gap to 0.46).
    float offset = engineSound->gasinp;
    float target = engineSound->gasinpB;
    float volume = source->volume;
    for (int i = 0; i < 60; ++i) {
        Frame();
        offset += (target - offset) * 5.0f * kFrame;
        // Set only after the offset has moved, to copy the one-frame lag: the first pass still
        // eases towards the old target.
        target = CarSoundManager::kGasPitch;
        volume += (CarSoundManager::kGasVolume - volume) * 2.0f * kFrame;
        ASSERT_NEAR(engineSound->gasinp, offset, 1e-5f) << i;
        ASSERT_NEAR(source->volume, volume, 1e-5f) << i;
    }
    // Each frame closes 1/12 of the gap, so after a second less than 1% of the 0.3 is left to go.
    EXPECT_NEAR(engineSound->gasinp, 0.3f, 0.01f);
    EXPECT_NEAR(source->pitch, 1.0f + 0.3f, 0.01f);
    // The volume is slower, 1/30 of the gap per frame; about 13% remains after 60 frames, so even
    // from silence it would reach about 0.40.
    EXPECT_GT(source->volume, 0.35f);

    drive->isPressedGas = false;
    Run(2.0f);
    EXPECT_NEAR(engineSound->gasinp, 0.0f, 1e-3f);
    EXPECT_NEAR(source->volume, CarSoundManager::kIdleVolume, 1e-3f);
}

TEST_F(VehicleSound, AFrozenVehicleStopsItsEngineAndARefillStartsItAgain) {
    MakeCar();
    Frame();
    drive->isFinishedGame = true;
    Frame();
    EXPECT_FALSE(source->isPlaying());
    // A frame with the flag set stops the loop, as just checked, so the freeze is lifted before
    // the refill.
    drive->isFinishedGame = false;
    engineSound->SetSoundAfterGasolineFix();
    Frame();
    EXPECT_TRUE(source->isPlaying());
    // One start from the first frame and one from the refill: the loop is played anew, not merely
    // unmuted.
    EXPECT_EQ(source->startedClips().size(), 2u);
}

// ---- suspension --------------------------------------------------------------------------------

TEST_F(VehicleSound, SuspensionListensOnlyAfterTwoSeconds) {
    TruckBusSuspensionSound& sound = MakeSuspension(TruckBusSuspensionSound::CarType::Bus);
    sound.valueMultiplier = 4.0f;
    vehicle->transform().SetRotation(engine::Quaternion::Euler(0.0f, 0.0f, 3.0f));
    // The clip already loops at zero volume during the wait, so only the volume has to rise later.
    // The two runs, 1.9 s and then 0.2 s, put the two-second mark between them.
    Run(1.9f);
    EXPECT_FALSE(sound.isStart);
    EXPECT_EQ(creak->volume, 0.0f);
    EXPECT_TRUE(creak->isPlaying());
    EXPECT_TRUE(creak->loop);
    Run(0.2f);
    EXPECT_TRUE(sound.isStart);
    Run(2.0f);
    EXPECT_NEAR(creak->volume, 0.75f, 0.01f);  // 3 degrees of a full-volume 4
}

TEST_F(VehicleSound, SuspensionVolumeFollowsLeanBelowTheSpeedThreshold) {
    struct Case {
        TruckBusSuspensionSound::CarType type;
        float yaw, roll;  // degrees
        float speed;      // m/s
        float volume;     // after the easing has settled
    };
    using T = TruckBusSuspensionSound::CarType;
    // The truck's lean is the sine of half the roll, as in a quaternion: sin 1° ≈ 0.01745, times
    // 20 gives about 0.35. The bus works in degrees instead: 2 / 4 = 0.5.
    const float truckLean = std::sin(glm::radians(2.0f) * 0.5f);
    const Case cases[] = {
        {T::Bus, 0.0f, 2.0f, 0.5f, 0.5f},
        {T::Bus, 0.0f, -2.0f, 0.5f, 0.5f},  // either side alike
        {T::Bus, 0.0f, 2.0f, 2.5f, 0.0f},   // too fast: the engine covers it
        {T::Bus, 0.0f, 0.0f, 0.5f, 0.0f},
        {T::Truck, 0.0f, 2.0f, 0.5f, truckLean * 20.0f},
        {T::Truck, 180.0f, 2.0f, 0.5f, truckLean * 20.0f},  // whatever way it heads
        {T::Truck, 0.0f, 0.2f, 0.5f, 0.0f},                 // under the truck's threshold
        {T::Truck, 0.0f, 2.0f, 3.0f, 0.0f},
    };
    for (const Case& c : cases) {
        engine::Runtime::Reset();
        TruckBusSuspensionSound& sound = MakeSuspension(c.type);
        sound.valueMultiplier = c.type == T::Bus ? 4.0f : 20.0f;
        // The 0.2° case gives sin 0.1° ≈ 0.0017, below this limit, and the 2° cases give 0.017,
        // above it. At a yaw of 180° the roll moves from the quaternion's z into its x, so reading
        // z alone would miss it.
        sound.rotMultiplier = 0.005f;
        vehicle->transform().SetRotation(engine::Quaternion::Euler(0.0f, c.yaw, c.roll));
        drive->speed = c.speed;
        // Starting between the expected values makes the silent cases fall and the others rise, so
        // a volume that never moves fails.
        creak->volume = 0.3f;
        // About two seconds pass before the component listens; the rest is for the easing to
        // settle.
        Run(4.0f);
        EXPECT_NEAR(creak->volume, c.volume, 0.01f)
            << static_cast<int>(c.type) << " yaw " << c.yaw << " roll " << c.roll << " speed " << c.speed;
    }
}

TEST_F(VehicleSound, EffectsOffMutesTheSuspension) {
    TruckBusSuspensionSound& sound = MakeSuspension(TruckBusSuspensionSound::CarType::Bus);
    sound.valueMultiplier = 4.0f;
    vehicle->transform().SetRotation(engine::Quaternion::Euler(0.0f, 0.0f, 3.0f));
    Prefs::Set(Keys::Effects, 0);
    Run(3.0f);
    EXPECT_TRUE(creak->mute);
    Prefs::Set(Keys::Effects, 1);
    // A single frame is enough to unmute, so the setting has to be followed while the sound runs,
    // not only read at its start.
    Frame();
    EXPECT_FALSE(creak->mute);
}

}  // namespace

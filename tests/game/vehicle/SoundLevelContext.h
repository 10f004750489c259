#pragma once

#include "tests/game/level/LevelTestContext.h"

#include "content/vehicles/VehicleTemplates.h"
#include "game/vehicle/CarSoundManager.h"
#include "game/vehicle/ParkSensorManager.h"
#include "game/vehicle/WheelDrive.h"

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioClips.h"
#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSource.h"
#include "engine/physics/Rigidbody.h"

#include <cmath>
#include <string>
#include <vector>

// A level of the real game (LevelTestContext) with the clips the templates and the level look up
// registered as short tones, so sources have real clips of known length. No audio device: sources
// keep their state in game time. Frames here are 1/60 s, as a headless run plays them.
class SoundLevelContext : public LevelTestContext {
protected:
    static constexpr float kSoundFrame = 1.0f / 60.0f;
    static constexpr float kIgnitionSeconds = 1.2f;

    void SetUp() override {
        LevelTestContext::SetUp();
        engine::AudioClips::Clear();
        engine::AudioListener::SetPause(false);
        Tone("SensorBeep", 0.07f);
        Tone("Ignition", kIgnitionSeconds);
        for (const char* name : {"GearD", "GearN", "GearR", "GearP", "BrakeSqueal", "ParkSpotChime"}) Tone(name, 0.2f);
        for (const char* name : {"EngineSmallCar", "EngineSportsCar", "EngineBus", "EngineTruck", "SuspensionCreak"})
            Tone(name, 0.5f);
        CarData catalogue;
        ASSERT_TRUE(VehicleTemplates::LoadCatalogue(catalogue));
        cars = catalogue.cars;
    }

    void TearDown() override {
        engine::AudioListener::SetPause(false);
        engine::AudioClips::Clear();
        LevelTestContext::TearDown();
    }

    static void Tone(const std::string& name, float seconds) {
        constexpr int kRate = 22050;
        std::vector<float> samples(static_cast<std::size_t>(seconds * kRate));
        for (std::size_t i = 0; i < samples.size(); ++i)
            samples[i] = 0.5f * std::sin(6.2831853f * 440.0f * static_cast<float>(i) / kRate);
        engine::AudioClips::Register(std::make_shared<engine::AudioClip>(name, std::move(samples), kRate));
    }

    // Sensors of catalogue car `car` as bought, before the level is built.
    void BuySensors(bool front, bool rear, int car = 0) {
        Prefs::Set(Keys::SelectedCar, car);
        const std::string& name = cars.at(static_cast<std::size_t>(car)).carName;
        Prefs::Set(Keys::FrontSensor(name), front ? 1 : 0);
        Prefs::Set(Keys::RearSensor(name), rear ? 1 : 0);
    }

    void SoundFrame() { engine::Runtime::RunFrame(kSoundFrame); }
    void SoundRun(float seconds) {
        for (int i = 0, n = static_cast<int>(std::lround(seconds / kSoundFrame)); i < n; ++i) SoundFrame();
    }

    engine::GameObject* car() const { return level->carObjectP.get(); }
    ParkSensorManager* sensors() const { return car() ? car()->GetComponent<ParkSensorManager>() : nullptr; }
    engine::AudioSource* beep() const { return sensors() ? sensors()->audioSource.get() : nullptr; }
    engine::AudioSource* engineSource() const { return car() ? car()->GetComponent<engine::AudioSource>() : nullptr; }

    std::vector<Car> cars;
};

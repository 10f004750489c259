/*
 * Drives a car's looping engine sound from its speed and gas input. Start sets up the loop and
 * mutes it in the menu; after that each Update picks a speed band, eases the gas share of the
 * pitch and sets the source's pitch. Once the game is finished, Update stops the source instead.
 */
#include "game/vehicle/CarSoundManager.h"

#include "game/data/Keys.h"
#include "game/data/Prefs.h"
#include "game/vehicle/WheelDrive.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"

#include <algorithm>
#include <string>

namespace {

// The clamp on t keeps a long frame from overshooting: a factor of 1.4 lands exactly on b.
float Lerp(float a, float b, float t) { return a + (b - a) * std::clamp(t, 0.0f, 1.0f); }

}  // namespace

bool CarSoundManager::isEffectsOpen() { return Prefs::Get(Keys::Effects) == 1; }

void CarSoundManager::Start() {
    if (!audioSource) audioSource = engine::Ref<engine::AudioSource>(GetComponent<engine::AudioSource>());
    if (!wheelDrive) wheelDrive = engine::Ref<WheelDrive>(GetComponent<WheelDrive>());
    const engine::Scene* scene = engine::SceneManager::GetActiveScene();
    // Matches any scene name containing "MainMenu"; with no active scene the car counts as being
    // in a level.
    isMenu = scene && scene->name().find("MainMenu") != std::string::npos;
    engine::AudioSource* source = audioSource.get();
    if (!source) return;
    if (isMenu) source->mute = true;
    source->loop = true;
    source->clip = currentCarAudio;
    if (isEffectsOpen()) source->Play();
    else source->mute = true;
}

void CarSoundManager::SetSoundAfterGasolineFix() {
    // The local lookup lets this work even if audioSource has not been filled yet.
    engine::AudioSource* source = audioSource.get();
    if (!source) source = GetComponent<engine::AudioSource>();
    if (!source) return;
    if (isEffectsOpen()) source->Play();
    else source->mute = true;
}

void CarSoundManager::SelectBand(float speed) {
    // The comparisons are strict, so a speed exactly on a threshold stays in the lower band. Band
    // 3 reads gearRatio[2] and gearRatio[3], so the table needs at least four entries.
    gear = speed > kThirdBandSpeed ? 3 : speed > kSecondBandSpeed ? 2 : 1;
    gearMinValue = gearRatio[static_cast<std::size_t>(gear - 1)];
    gearMaxValue = gearRatio[static_cast<std::size_t>(gear)];
}

// Relies on SelectBand having set the band limits for this speed. With limits 10 and 60, speed 25
// and gasinp 0, the result is 0 + 1 + 0.5 * 25 / 50 = 1.25.
float CarSoundManager::PitchAt(float speed) const {
    const float width = gearMaxValue - gearMinValue;
    // A template with a flat band would divide by zero; the loop then keeps its idle pitch.
    return gasinp + 1.0f + (width > 0.0f ? 0.5f * speed / width : 0.0f);
}

void CarSoundManager::Update() {
    if (isMenu) return;
    engine::AudioSource* source = audioSource.get();
    const WheelDrive* drive = wheelDrive.get();
    if (!source || !drive) return;
    if (drive->isFinishedGame) {
        source->Stop();
        return;
    }
    const float dt = engine::Time::deltaTime;
    SelectBand(drive->speed);
    // Eases toward the target left by the previous frame, as gasinpB is updated further down; a
    // gas press therefore starts to move the pitch one frame later.
    gasinp = Lerp(gasinp, gasinpB, kPitchEase * dt);
    if (drive->isMobile) {
        if (drive->isPressedGas) {
            gasinpB = kGasPitch;
            source->volume = Lerp(source->volume, kGasVolume, kGasVolumeEase * dt);
        } else {
            gasinpB = 0.0f;
            source->volume = Lerp(source->volume, kIdleVolume, kIdleVolumeEase * dt);
        }
    } else {
        // Without mobile controls only the pitch follows the input, and volume is left alone; an
        // axis value of 1 gives a target of about 0.33.
        gasinpB = engine::Input::GetAxis("Vertical") / 3.0f;
    }
    source->pitch = PitchAt(drive->speed);
}

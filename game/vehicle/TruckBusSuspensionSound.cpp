#include "game/vehicle/TruckBusSuspensionSound.h"

#include "game/data/Keys.h"
#include "game/data/Prefs.h"
#include "game/level/GameManagement.h"
#include "game/vehicle/WheelDrive.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Quaternion.h"
#include "engine/core/Time.h"

#include <glm/gtc/constants.hpp>

#include <algorithm>
#include <cmath>

namespace {

float Lerp(float a, float b, float t) { return a + (b - a) * std::clamp(t, 0.0f, 1.0f); }

}  // namespace

bool TruckBusSuspensionSound::isEffectsOpen() { return Prefs::Get(Keys::Effects) == 1; }

void TruckBusSuspensionSound::Start() {
    if (engine::AudioSource* source = suspensionSource.get()) {
        source->loop = true;
        source->Play();
    }
    if (!wheelDrive) wheelDrive = engine::Ref<WheelDrive>(GetComponentInParent<WheelDrive>(true));
    gameManagement = GameManagement::instance;
    Invoke([this] { StartSound(); }, kStartDelay);
}

float TruckBusSuspensionSound::RollDegrees() const {
    // The roll is the first of the three euler turns, so it is the lean about the body's own
    // length whatever way the vehicle heads.
    const engine::Transform& body = wheelDrive ? wheelDrive->transform() : transform();
    const float roll = engine::Quaternion::NormalizeAngle(body.eulerAngles().z);
    return roll > 180.0f ? roll - 360.0f : roll;
}

float TruckBusSuspensionSound::TargetVolume() {
    const WheelDrive* drive = wheelDrive.get();
    if (!drive) return 0.0f;
    const GameManagement* level = gameManagement.get();
    if (carType == CarType::Bus) {
        if (level && level->isGearR())
            speedThreshold = level->isGasPedalPushing ? kReverseGasThreshold : kReverseCoastThreshold;
        if (drive->speed >= speedThreshold) return 0.0f;
        // A lean either way creaks alike: the angle is measured from upright, not as 0 … 360,
        // where a lean to the left would read as almost a full turn.
        value = std::abs(RollDegrees());
        return value / valueMultiplier;
    }
    // The truck's measure is the size of its lean quaternion's roll part, sin(angle / 2).
    value = std::abs(std::sin(glm::radians(RollDegrees()) * 0.5f));
    if (value > rotMultiplier && drive->speed < speedThreshold) return value * valueMultiplier;
    return 0.0f;
}

void TruckBusSuspensionSound::Update() {
    if (!isStart) return;
    engine::AudioSource* source = suspensionSource.get();
    if (!source) return;
    const GameManagement* level = gameManagement.get();
    if (level && level->isFinished && wheelDrive && wheelDrive->isFinishedGame) {
        source->SetEnabled(false);
        return;
    }
    const bool continueShown = level && level->continuePanel && level->continuePanel->activeSelf();
    if (continueShown || !isEffectsOpen()) {
        source->mute = true;
        return;
    }
    source->mute = false;
    const float target = std::clamp(TargetVolume(), 0.0f, 1.0f);
    source->volume = Lerp(source->volume, target, engine::Time::deltaTime * speed);
}

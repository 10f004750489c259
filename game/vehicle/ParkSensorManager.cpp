/*
 * Turns the occupancy flags that the zones raise into a beep and a sensor panel. Zones write
 * through SetZone and light a Segment during physics steps; Update then reads the flags once a
 * frame, Beep choosing the volume and ShowPanel the visibility. Both depend on the lever, read
 * through gameManagement. Start has to run first, because it finds the panel and the zone groups
 * that the other methods use.
 */
#include "game/vehicle/ParkSensorManager.h"

#include "game/data/Keys.h"
#include "game/data/Prefs.h"
#include "game/level/GameManagement.h"
#include "game/vehicle/WheelDrive.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"

#include <string>

namespace {

// False without an active scene, so callers then take the level branch.
bool ActiveSceneNameHas(std::string_view word) {
    const engine::Scene* scene = engine::SceneManager::GetActiveScene();
    return scene && scene->name().find(word) != std::string::npos;
}

}  // namespace

void ParkSensorManager::Start() {
    if (!ActiveSceneNameHas("Menu")) {
        sensorUi = engine::Ref<engine::GameObject>(engine::GameObject::Find("SensorPanel"));
        frontSensor = engine::Ref<engine::GameObject>(ChildOf(sensorUi, 0));
        rearSensor = engine::Ref<engine::GameObject>(ChildOf(sensorUi, 1));
        frontSensorCollider = engine::Ref<engine::GameObject>(ChildOf(ParkSensorObj, 0));
        rearSensorCollider = engine::Ref<engine::GameObject>(ChildOf(ParkSensorObj, 1));
        Show(sensorUi, false);
    }
    // Read from the instance because the member is only set at the end of Start.
    const GameManagement* level = GameManagement::instance.get();
    const bool levelFront = level && level->isFrontSensorPurchased;
    const bool levelRear = level && level->isRearSensorPurchased;
    if (!levelFront && !levelRear) {
        if (audioSource) audioSource->mute = true;
    } else {
        // With the front bought, alone or together with the rear, the rear group sleeps; otherwise
        // the front group does.
        if (audioSource) audioSource->mute = false;
        // One side senses until the lever first reaches D or R, which wakes both.
        Show(levelFront ? rearSensorCollider : frontSensorCollider, false);
    }
    // These are the manager's own flags, not the level's. Disabling stops Update, but the rest of
    // Start still runs, so hasStarted() turns true here as well.
    if (!isFrontPurchased && !isRearPurchased) {
        if (engine::Transform* zones = transform().Find("ParkSensor")) engine::Object::Destroy(&zones->gameObject());
        SetEnabled(false);
    }
    gameManagement = GameManagement::instance;
    started_ = true;
}

void ParkSensorManager::Update() {
    Beep(engine::Time::deltaTime);
    if (!ActiveSceneNameHas("Menu")) ShowPanel();
}

// Works one frame behind: the volume chosen last time is applied first, then the next one is
// computed.
void ParkSensorManager::Beep(float dt) {
    if (engine::AudioSource* source = audioSource.get()) {
        // Each tone starts at the head of the clip, so every beep has the same clean attack
        // instead of starting wherever the loop happens to be.
        const bool onset = Vol > 0.0f && appliedVolume_ <= 0.0f;
        if (Vol > 0.0f && !source->mute && (onset || !source->isPlaying())) source->Play();
        source->volume = Vol;
        appliedVolume_ = Vol;
    }
    time += dt;
    const GameManagement* level = gameManagement.get();
    // Audible only between the timer's start and the finish. Without a level the mute chosen in
    // Start stays.
    if (level && audioSource) audioSource->mute = !(!level->isFinished && level->isTimerStarted);

    const int nearest = NearestZone();
    if (nearest < 0) {
        Vol = 0.0f;
        return;
    }
    if (!EffectsOn()) return;  // the volume stays as it was
    if (nearest == 0) {
        Vol = InDriveOrReverse() ? kBeepVolume : 0.0f;
        return;
    }
    if (!InDriveOrReverse()) {
        Vol = 0.0f;
        return;
    }
    // Zones 1 to 3 map to entries 0 to 2. For zone 2 the tone starts after 0.4 s and ends after
    // 0.47 s, when the clock restarts. The clock also runs while nothing is near: at 5 s a newly
    // occupied zone 1 passes both limits, so the clock restarts silently and the first tone
    // follows about 0.1 s later.
    const std::size_t band = static_cast<std::size_t>(nearest - 1);
    if (time > kToneOn[band]) {
        Vol = kBeepVolume;
        if (time > kToneOff[band]) {
            Vol = 0.0f;
            time = 0.0f;
        }
    }
}

void ParkSensorManager::ShowPanel() {
    if (InDriveOrReverse()) {
        if (isFrontPurchased || isRearPurchased) {
            Show(sensorUi, true);
            // Wakes both zone groups even if one side was bought, including the one Start put to
            // sleep.
            Show(frontSensorCollider, true);
            Show(rearSensorCollider, true);
        }
        return;
    }
    const WheelDrive* drive = GetComponent<WheelDrive>();
    const GameManagement* level = gameManagement.get();
    const bool parkedOrNeutral = level && (level->isGearN() || level->isGearP());
    // Outside D and R the panel keeps its state until the car exceeds the limit or the lever is in
    // N or P. The zone groups stay active, so flags keep changing.
    if ((drive && drive->speed > kPanelHideSpeed) || parkedOrNeutral) Show(sensorUi, false);
}

bool ParkSensorManager::EffectsOn() const {
    if (const GameManagement* level = gameManagement.get()) return level->isEffectsOpen();
    return Prefs::Get(Keys::Effects) == 1;
}

bool ParkSensorManager::InDriveOrReverse() const {
    const GameManagement* level = gameManagement.get();
    return level && (level->isGearD() || level->isGearR());
}

// The default also catches numbers outside 0 to 7, so SetZone checks the range first.
ParkSensorManager::Zones& ParkSensorManager::zones(int position) {
    switch (position) {
        case 0: return OnSolDis;
        case 1: return OnSolIc;
        case 2: return OnSagDis;
        case 3: return OnSagIc;
        case 4: return ArkaSolDis;
        case 5: return ArkaSolIc;
        case 6: return ArkaSagDis;
        default: return ArkaSagIc;
    }
}

// One flag serves all obstacles in a zone: when one leaves it is cleared, and the next
// OnTriggerStay raises it again for another still inside.
void ParkSensorManager::SetZone(int position, int zone, bool occupied) {
    if (position < 0 || position > 7 || zone < 0 || zone > 3) return;
    zones(position)[static_cast<std::size_t>(zone)] = occupied;
}

int ParkSensorManager::NearestZone() const {
    const std::array<const Zones*, 8> all{&OnSolDis,   &OnSolIc,   &OnSagDis,   &OnSagIc,
                                          &ArkaSolDis, &ArkaSolIc, &ArkaSagDis, &ArkaSagIc};
    // Zones form the outer loop, so a nearer zone wins at any corner: OnSolDis[2] with
    // ArkaSagIc[1] gives 1.
    for (std::size_t zone = 0; zone < 4; ++zone)
        for (const Zones* flags : all)
            if ((*flags)[zone]) return static_cast<int>(zone);
    return -1;
}

// Position 6, zone 0 gives group 1, column 2, segment 3: segments count opposite to zones.
engine::GameObject* ParkSensorManager::Segment(int position, int zone) const {
    if (position < 0 || position > 7 || zone < 0 || zone > 3) return nullptr;
    engine::GameObject* group = ChildOf(sensorUi, static_cast<std::size_t>(position / 4));
    if (!group) return nullptr;
    engine::GameObject* column = ChildOf(engine::Ref<engine::GameObject>(group), static_cast<std::size_t>(position % 4));
    if (!column) return nullptr;
    return ChildOf(engine::Ref<engine::GameObject>(column), static_cast<std::size_t>(3 - zone));
}

// Null for a missing parent or child, so lookups can be chained without a panel.
engine::GameObject* ParkSensorManager::ChildOf(const engine::Ref<engine::GameObject>& parent, std::size_t index) {
    if (!parent || index >= parent->transform().childCount()) return nullptr;
    return &parent->transform().GetChild(index)->gameObject();
}

void ParkSensorManager::Show(const engine::Ref<engine::GameObject>& object, bool visible) {
    if (object) object->SetActive(visible);
}

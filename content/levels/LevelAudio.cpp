/*
 * Fills the level controller's sound fields in one pass: the source is found or added on its own
 * object, then seven clips are looked up by name.
 */
#include "content/levels/LevelAudio.h"

#include "game/level/GameManagement.h"

#include "engine/audio/AudioClips.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"

void LevelAudio::Wire(GameManagement& level) {
    engine::AudioSource* source = level.GetComponent<engine::AudioSource>();
    // A source already on the object is kept, so wiring the same level twice does not stack a
    // second one.
    if (!source) source = level.gameObject().AddComponent<engine::AudioSource>();
    level.audioSource = engine::Ref<engine::AudioSource>(source);
    level.ignitionClip = engine::AudioClips::Find("Ignition");
    level.DGearClip = engine::AudioClips::Find("GearD");
    level.NGearClip = engine::AudioClips::Find("GearN");
    level.RGearClip = engine::AudioClips::Find("GearR");
    level.PGearClip = engine::AudioClips::Find("GearP");
    level.brakeSound = engine::AudioClips::Find("BrakeSqueal");
    level.parkSpotClip = engine::AudioClips::Find("ParkSpotChime");
}

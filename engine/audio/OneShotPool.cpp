/*
 * Shares a fixed set of voices among the one-shots of all sources. Play takes a free slot or the
 * oldest busy one, and Apply and Stop find a source's slots by its owner pointer.
 */
#include "engine/audio/OneShotPool.h"

#include "engine/audio/AudioClip.h"

#include <utility>

namespace engine {

bool OneShotPool::busy(const Slot& slot) const {
    // The owner stays set after a one-shot ends, so the voice's state decides.
    return slot.owner != nullptr && (slot.voice.playing() || slot.voice.paused());
}

void OneShotPool::Play(std::shared_ptr<AudioClip> clip, const void* owner, float volumeScale, float gain,
                       float pitch) {
    Slot* chosen = nullptr;
    for (Slot& slot : slots_) {
        if (!busy(slot)) {
            chosen = &slot;
            break;
        }
        // Tracks the lowest start number until a free slot turns up, which wins even over an older
        // busy one.
        if (!chosen || slot.startedAt < chosen->startedAt) chosen = &slot;
    }
    chosen->owner = owner;
    // Kept so Apply can rescale later: owner gain 0.5 with scale 0.8 gives 0.4.
    chosen->volumeScale = volumeScale;
    chosen->startedAt = ++started_;
    chosen->voice.Start(std::move(clip), 0.0f, gain * volumeScale, pitch, false);
}

void OneShotPool::Apply(const void* owner, float gain, float pitch, bool paused) {
    for (Slot& slot : slots_) {
        if (slot.owner != owner || !busy(slot)) continue;
        slot.voice.Apply(gain * slot.volumeScale, pitch, false);
        if (paused)
            slot.voice.Pause();
        else
            slot.voice.Resume();
    }
}

void OneShotPool::Stop(const void* owner) {
    for (Slot& slot : slots_) {
        if (slot.owner != owner) continue;
        slot.voice.Stop();
        slot.owner = nullptr;
    }
}

int OneShotPool::active(const void* owner) const {
    int n = 0;
    for (const Slot& slot : slots_)
        if (slot.owner == owner && busy(slot)) ++n;
    return n;
}

}  // namespace engine

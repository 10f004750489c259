#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace engine {
class AudioSource;
}

// The chime of a popup window: each time the popup is shown its own source plays its clip once,
// while "Effects" is 1. The source must not play on activation by itself (playOnAwake off), or
// the switch would be bypassed.
class PopupSoundManager : public engine::Behaviour {
public:
    engine::Ref<engine::AudioSource> audioSource;  ///< the popup's own; its clip is the chime

    void Awake() override;
    void OnEnable() override;
};

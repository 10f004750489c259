#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

#include <memory>
#include <vector>

namespace engine {
class AudioClip;
class AudioSource;
class Button;
}  // namespace engine

// The level scene's button sounds: only the two clicks the level interface uses. A button tagged
// SpecialClick or StandardClick (ButtonClick) sounds; every other tag, and a button without one,
// stays silent in a level. Each click plays once, only while "Effects" is 1.
class InGameSoundManager : public engine::Behaviour {
public:
    engine::Ref<engine::AudioSource> audioSource;  ///< the component's own, taken at start
    std::shared_ptr<engine::AudioClip> specialClickClip, standartClickClip;
    std::vector<engine::Ref<engine::Button>> allButtons;  ///< the level's buttons (scene data)

    // Own source, then the click listeners by tag.
    void Start() override;
    // A button made after the scene was built (the mirror buttons come with the vehicle's
    // camera): listed, and given its listener at once when the listeners are already attached.
    void Join(engine::Button& button);

    void SpecialClick();
    void StandartClick();
    bool isEffectsOpen() const;
    // Appends every button of the loaded scenes to `allButtons` (an authoring aid).
    void GetAllButtons();

private:
    void Listen(engine::Button& button);
    void Play(const std::shared_ptr<engine::AudioClip>& clip);

    bool started_ = false;
};

/*
 * Wires sound into a finished level interface: a click type for the buttons on the canvas, plus
 * timed sound events for the result cards and the countdown warning. Build reads the screens,
 * groups and stars already stored in the level controller, so those must be set first; a null one
 * drops the sounds that depend on it. Each sounding object gets its own audio source and
 * AnimEventSounds, and ShowAnimationEvents entries pair a delay in seconds with a call into that
 * component.
 */
#include "content/levels/LevelSoundsBuilder.h"

#include "game/level/GameManagement.h"
#include "game/services/AnimEventSounds.h"
#include "game/services/InGameSoundManager.h"
#include "game/services/ShowAnimationEvents.h"

#include "engine/audio/AudioClips.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/Button.h"

#include <functional>
#include <string_view>

using engine::Ref;
using Type = ButtonClick::ButtonType;

namespace {

// The moves forward and the offers get the special click; the ways back out of a screen are
// tagged back, which a level leaves silent.
constexpr std::string_view kSpecial[] = {
    "nextButton",         "doubleCoinButton",        "playBonusButton", "ShowRewardedForContinue",
    "seasonFinishButton", "ShowRewardedForGasoline", "enoughMoneyVideo"};
// Matched as whole names. "OpenFailScreen" has to be listed because it contains no "Close" for the
// fallback in TypeFor to find.
constexpr std::string_view kBack[] = {"backButton", "pauseMenu", "OpenFailScreen", "enoughMoneyMenu"};

std::shared_ptr<engine::AudioClip> Clip(const char* name) {
    return engine::AudioClips::Find(name);
}

// Gives the object a source and all four clips, whichever of them its events will use; the star
// references are left for the caller to fill.
AnimEventSounds& Sounds(engine::GameObject& object) {
    auto* source = object.AddComponent<engine::AudioSource>();
    auto& sounds = *object.AddComponent<AnimEventSounds>();
    sounds.audioSource = Ref<engine::AudioSource>(source);
    sounds.transitionOne = Clip("TransitionOne");
    sounds.transitionTwo = Clip("TransitionTwo");
    sounds.transitionThree = Clip("TransitionThree");
    sounds.lastTenSecClip = Clip("LastTenSec");
    return sounds;
}

// One of the sounds' operations as an animation event; nothing once the sounds are gone.
std::function<void()> Event(const Ref<AnimEventSounds>& sounds, void (AnimEventSounds::*operation)()) {
    // The reference and the member pointer are captured by value, so the handler outlives Build's
    // local variables.
    return [sounds, operation] {
        if (sounds) (sounds.get()->*operation)();
    };
}

// Replaces the new component's whole event list, so all events of one object must be passed in a
// single call.
void OnShow(engine::GameObject& object, std::vector<ShowAnimationEvents::Event> events) {
    object.AddComponent<ShowAnimationEvents>()->events = std::move(events);
}

}  // namespace

Type LevelSoundsBuilder::TypeFor(const std::string& name) {
    for (std::string_view special : kSpecial)
        if (name == special) return Type::SpecialClick;
    for (std::string_view back : kBack)
        if (name == back) return Type::BackClick;
    // The exact lists win over this substring test, which knows just two spellings:
    // "shopCloseButton" gives BackClick, while "CLOSE" falls through to StandardClick.
    if (name.find("Close") != std::string::npos || name.find("close") != std::string::npos)
        return Type::BackClick;
    return Type::StandardClick;
}

void LevelSoundsBuilder::Build(engine::Scene& scene, GameManagement& level) {
    engine::GameObject* object = engine::GameObject::Create("InGameSoundManager", &scene);
    auto* source = object->AddComponent<engine::AudioSource>();
    auto& clicks = *object->AddComponent<InGameSoundManager>();
    clicks.audioSource = Ref<engine::AudioSource>(source);
    clicks.specialClickClip = Clip("ClickSpecial");
    clicks.standartClickClip = Clip("ClickStandard");
    // The finish screen serves as the way up to the canvas root, so without it no button is tagged
    // or collected.
    engine::GameObject* canvas =
        level.finishScreen ? &level.finishScreen->transform().root().gameObject() : nullptr;
    if (canvas)
        for (engine::Button* button : canvas->GetComponentsInChildren<engine::Button>(true)) {
            // A button that already carries a ButtonClick keeps its own type, but is still added
            // to the controller's list below.
            if (!button->GetComponent<ButtonClick>())
                button->gameObject().AddComponent<ButtonClick>()->buttonType =
                    TypeFor(button->gameObject().name);
            clicks.allButtons.emplace_back(button);
        }

    // The finish screen's own source: the win or loss card sweeps in, then one chime per earned
    // star, one after another as they land.
    if (level.finishScreen) {
        AnimEventSounds& finish = Sounds(*level.finishScreen);
        // Bounded both by the stars present and by the three slots; with two stars, starThree is
        // left unassigned.
        for (size_t i = 0; i < level.stars.size() && i < 3; ++i) {
            Ref<engine::GameObject>* star[] = {&finish.starOne, &finish.starTwo, &finish.starThree};
            *star[i] = level.stars[i];
        }
        const Ref<AnimEventSounds> f(&finish);
        // With the current constants the sweep plays at 0 s and the star events fire at 0.35, 0.70
        // and 1.05 s after the group shows.
        if (level.successGroup)
            OnShow(*level.successGroup,
                   {{0.0f, Event(f, &AnimEventSounds::TransitionTwo)},
                    {kFirstStarSeconds, Event(f, &AnimEventSounds::TransitionOneStar)},
                    {kFirstStarSeconds + kStarSpacingSeconds, Event(f, &AnimEventSounds::TransitionTwoStar)},
                    {kFirstStarSeconds + 2.0f * kStarSpacingSeconds,
                     Event(f, &AnimEventSounds::TransitionThreeStar)}});
        if (level.failGroup) OnShow(*level.failGroup, {{0.0f, Event(f, &AnimEventSounds::TransitionThree)}});
    }
    // The warning shows itself once the countdown is down to ten seconds; it rings as it appears.
    if (level.lastTenSec) {
        // The warning has its own source and sounds, so it works even when there is no finish
        // screen.
        const Ref<AnimEventSounds> warning(&Sounds(*level.lastTenSec));
        OnShow(*level.lastTenSec, {{0.0f, Event(warning, &AnimEventSounds::LastTenSec)}});
    }
}

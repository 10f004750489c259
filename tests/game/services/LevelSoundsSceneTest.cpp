/*
 * Loads the authored Level3 scene and checks which clips its audio sources start, and in what
 * order. One test presses buttons by invoking onClick directly and reads the sound manager's
 * source; the other shows the finish screen and the time warning and reads the source on each of
 * them. Content is registered and preferences are set before the scene loads, and a few frames run
 * before anything is looked up. Assertions compare whole clip lists, so an extra sound fails a
 * test as surely as a missing one.
 */
#include "content/GameContent.h"
#include "game/data/CoinFeedback.h"
#include "game/data/Keys.h"
#include "game/data/Prefs.h"
#include "game/level/GameManagement.h"
#include "game/services/ButtonClick.h"
#include "game/services/InGameSoundManager.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Transform.h"
#include "engine/input/InputSystem.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/prefs/MemoryPreferenceStore.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

using Clips = std::vector<std::string>;

// An authored level scene with its real interface and clips.
class LevelSoundsScene : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Runtime::Reset();
        engine::Log::SetEcho(false);
        // The store is installed before the Prefs::Set calls below, so that they fill this test's
        // store and not the one it replaces.
        engine::PlayerPrefs::Install(std::make_unique<engine::MemoryPreferenceStore>());
        CoinFeedback::Reset();
        // The systems go in after the reset and before a scene loads, so the level starts with
        // physics, input and events in place.
        engine::Runtime::EmplaceSystem<engine::PhysicsSystem>();
        engine::Runtime::EmplaceSystem<engine::InputSystem>();
        engine::Runtime::EmplaceSystem<engine::EventSystem>();
        GameContent::Register();
        Prefs::Set(Keys::FirstOpen, 1);
        Prefs::Set(Keys::Effects, 1);
    }

    void TearDown() override {
        // CoinFeedback is reset through a static call on both sides of a test, since its state
        // does not go away with the fixture.
        CoinFeedback::Reset();
        engine::Runtime::Reset();
        engine::PlayerPrefs::Install(nullptr);
    }

    static void Frames(int count) {
        for (int f = 0; f < count; ++f) engine::Runtime::RunFrame(1.0f / 60.0f);
    }

    // Loads the level anew on each call, so a caller must take the returned manager again after a
    // reload. It throws because the fatal ASSERT macros cannot be used in a function that returns
    // a value.
    static InGameSoundManager& StartLevel() {
        engine::SceneManager::LoadScene("Level3");
        Frames(3);
        auto* sounds = engine::Object::FindObjectOfType<InGameSoundManager>();
        if (!sounds || !GameManagement::instance) throw std::runtime_error("the level did not start");
        return *sounds;
    }

    // Searches hidden buttons too and returns the first with this exact name, so it suits names
    // that are unique in the level. An unknown name throws, which ends the test with the name in
    // the message.
    static engine::Button& LevelButton(const std::string& name) {
        for (engine::Button* button : engine::Object::FindObjectsOfType<engine::Button>(true))
            if (button->gameObject().name == name) return *button;
        throw std::runtime_error("no button " + name);
    }
};

TEST_F(LevelSoundsScene, OnlyTheSpecialAndStandardButtonsClickAndABackButtonStaysSilent) {
    for (const int effectsOn : {1, 0}) {
        SCOPED_TRACE(effectsOn ? "effects on" : "effects off");
        // The preference is written before the level loads, so the pass covers a level that starts
        // with this setting.
        Prefs::Set(Keys::Effects, effectsOn);
        InGameSoundManager& sounds = StartLevel();
        for (engine::Button* button : engine::Object::FindObjectsOfType<engine::Button>(true))
            EXPECT_NE(button->GetComponent<ButtonClick>(), nullptr)
                << "untagged: " << button->gameObject().name;
        // The back button must carry a tag of its own type; otherwise its silence below could come
        // from a missing tag.
        ASSERT_EQ(LevelButton("backButton").GetComponent<ButtonClick>()->buttonType,
                  ButtonClick::ButtonType::BackClick);

        // The buttons' own actions run too; no frame follows, so the level is never left.
        sounds.audioSource->ClearStarted();
        LevelButton("backButton").onClick.Invoke();
        LevelButton("ChangeCam").onClick.Invoke();
        LevelButton("ShowRewardedForContinue").onClick.Invoke();
        LevelButton("OnLeftSideMirrorOpened").onClick.Invoke();  // made with the camera, after the build
        // Four presses give three clips with effects on, because the back button adds none:
        // ChangeCam is standard, ShowRewardedForContinue special and the mirror button standard.
        // With effects off the list must be empty.
        EXPECT_EQ(sounds.audioSource->startedClips(),
                  effectsOn ? (Clips{"ClickStandard", "ClickSpecial", "ClickStandard"}) : Clips{});
    }
}

TEST_F(LevelSoundsScene, TheWinScreenRingsOncePerEarnedStarAndTheWarningRingsAsItAppears) {
    StartLevel();
    GameManagement& level = *GameManagement::instance;
    ASSERT_EQ(level.stars.size(), 3u);
    // Two of three stars are earned, so a sound for each star slot would show up as one clip too
    // many. The stars are set before the finish screen is shown, so their state is settled when
    // its sequence begins.
    level.stars[0]->SetActive(true);
    level.stars[1]->SetActive(true);
    level.stars[2]->SetActive(false);
    level.finishScreen->SetActive(true);
    Frames(90);  // 1.5 s: past the third star's time
    auto* finish = level.finishScreen->GetComponent<engine::AudioSource>();
    ASSERT_NE(finish, nullptr);
    // One TransitionTwo comes first, then one TransitionOne for each of the two active stars.
    // Having waited past the third star's time, the list also proves that the inactive star stays
    // silent.
    EXPECT_EQ(finish->startedClips(), (Clips{"TransitionTwo", "TransitionOne", "TransitionOne"}));

    ASSERT_TRUE(level.lastTenSec);
    // The warning has a source of its own, so its list holds nothing from the finish screen.
    level.lastTenSec->SetActive(true);
    Frames(2);
    auto* warning = level.lastTenSec->GetComponent<engine::AudioSource>();
    ASSERT_NE(warning, nullptr);
    EXPECT_EQ(warning->startedClips(), Clips{"LastTenSec"});
}

}  // namespace

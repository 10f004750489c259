/*
 * Plays the interface's sound components over real AudioSource objects and compares the names of
 * the clips each source started with an expected list. CreateMenuSounds wires a UISoundManager and
 * keeps its sources in `effects` and `music`; a frame runs Start, then a test clicks a button or
 * calls a method and reads Heard. The preferences decide what may sound and coin gains reach the
 * controller through shared static state, so SetUp resets both. Popups, animated screens and the
 * level's own manager are checked in the same way on sources of their own.
 */
#include "game/data/CoinFeedback.h"
#include "game/data/Keys.h"
#include "game/data/PlayerData.h"
#include "game/data/Prefs.h"
#include "game/services/AnimEventSounds.h"
#include "game/services/ButtonClick.h"
#include "game/services/GameSettings.h"
#include "game/services/InGameSoundManager.h"
#include "game/services/PopupSoundManager.h"
#include "game/services/ShowAnimationEvents.h"
#include "game/services/UISoundManager.h"
#include "game/services/languageManager.h"

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"
#include "engine/prefs/MemoryPreferenceStore.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace {

using Type = ButtonClick::ButtonType;
using Clips = std::vector<std::string>;

constexpr float kFrame = 1.0f / 60.0f;  ///< s

// 0.1 s of a quiet tone: long enough to be "playing" across a few frames.
std::shared_ptr<engine::AudioClip> Clip(const std::string& name) {
    // 4410 samples at 44100 a second last six frames of kFrame.
    return std::make_shared<engine::AudioClip>(name, std::vector<float>(4410, 0.1f), 44100);
}

// Real components over real sources: what a source started is what a player would hear.
class InterfaceSounds : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Runtime::Reset();
        engine::Log::SetEcho(false);
        engine::Log::Clear();
        engine::PlayerPrefs::Install(std::make_unique<engine::MemoryPreferenceStore>());
        CoinFeedback::Reset();
        // Static references carry over from test to test. They have to start empty, because the
        // first live controller keeps the place.
        UISoundManager::instance.reset();
        languageManager::_instance.reset();
        // Both switches start on, so silence in a test comes from the rule it checks or from a key
        // it sets itself.
        Prefs::Set(Keys::Effects, 1);
        Prefs::Set(Keys::Music, 1);
    }

    void TearDown() override {
        // Static as well: a language forced by one test would otherwise reach the next.
        languageManager::forcedLanguage.clear();
        CoinFeedback::Reset();
        engine::Runtime::Reset();
        engine::PlayerPrefs::Install(nullptr);
    }

    static void Frame() { engine::Runtime::RunFrame(kFrame); }

    static engine::Button& TaggedButton(const std::string& name, std::optional<Type> type) {
        engine::GameObject* object = engine::GameObject::Create(name);
        auto& button = *object->AddComponent<engine::Button>();
        // Without a type the button gets no ButtonClick at all, which is a different case from a
        // tag whose type is silent: the menu controller logs the missing tag.
        if (type) object->AddComponent<ButtonClick>()->buttonType = *type;
        return button;
    }

    // The menu's controller wired as the menu scene wires it: every clip named after its field,
    // the music loop on a source of its own, `buttons` in its list. Start runs with the next frame.
    UISoundManager& CreateMenuSounds(const std::vector<engine::Button*>& buttons = {}) {
        engine::GameObject* object = engine::GameObject::Create("UISoundManager");
        // Inactive until the clips, the music source and the button list are set, so the
        // controller does not start up half wired.
        object->SetActive(false);
        effects = object->AddComponent<engine::AudioSource>();
        auto& ui = *object->AddComponent<UISoundManager>();
        ui.backClickSound = Clip("back");
        ui.deActiveClickSound = Clip("deactive");
        ui.specialClickSound = Clip("special");
        ui.standardClickSound = Clip("standard");
        ui.purchaseSound = Clip("purchase");
        ui.paintSound = Clip("paint");
        ui.tickSound = Clip("tick");
        ui.useSound = Clip("use");
        ui.popUpOpenedSound = Clip("popup");
        ui.coinGainSound = Clip("coin");
        ui.upgradeClip = Clip("upgrade");
        // The music sits on a child object with its own source, so Heard, which reads only
        // `effects`, does not list the tune and muting the tune leaves the clicks alone.
        engine::GameObject* musicObject = object->AddChild("musicSource");
        music = musicObject->AddComponent<engine::AudioSource>();
        music->clip = Clip("music");
        music->loop = true;
        ui.musicSource = engine::Ref<engine::AudioSource>(music);
        // The controller attaches its click listeners when it starts, so the buttons must exist
        // before this call and tests step a frame before the first click.
        for (engine::Button* button : buttons) ui.allButtons.emplace_back(button);
        object->SetActive(true);
        return ui;
    }

    Clips Heard() const { return effects->startedClips(); }

    // Both point to the sources of the controller created last. A test with several controllers
    // saves the earlier pointer itself, and a loop that resets the runtime calls CreateMenuSounds
    // again before reading them.
    engine::AudioSource* effects = nullptr;
    engine::AudioSource* music = nullptr;
};

// ---- menu buttons ----------------------------------------------------------------------------

TEST_F(InterfaceSounds, EachButtonTypePlaysItsClipAndTheBuyButtonFollowsTheTickAndItsCaption) {
    struct Case {
        const char* name;
        Type type;
        bool tickShown;
        const char* caption;
        // Clip names in the order they started; an empty list means the click must be silent.
        Clips heard;
    };
    const Case cases[] = {
        {"standard", Type::StandardClick, false, "", {"standard"}},
        {"special", Type::SpecialClick, false, "", {"special"}},
        {"back", Type::BackClick, false, "", {"back"}},
        {"deactive", Type::DeactiveClick, false, "", {"deactive"}},
        {"upgrade", Type::UpgradeClick, false, "", {"upgrade"}},
        {"purchase", Type::PurchesClick, false, "", {"purchase"}},
        {"paint", Type::PaintClick, false, "", {"paint"}},
        {"buy says USE", Type::BuyButton, false, "USE", {"use"}},
        {"buy says BUY", Type::BuyButton, false, "BUY", {"purchase"}},
        {"the tick wins over BUY", Type::BuyButton, true, "BUY", {"tick"}},
        {"the tick wins over USE", Type::BuyButton, true, "USE", {"tick"}},
        {"buy says something else", Type::BuyButton, false, "SELECTED", {}},
        {"buy without a caption", Type::BuyButton, false, "", {}},
        {"error", Type::ErrorClick, false, "BUY", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Gives each case a new button and a new source, so clips started by the case before do
        // not count.
        engine::Runtime::Reset();
        engine::Button& button = TaggedButton("button", c.type);
        UISoundManager& ui = CreateMenuSounds({&button});
        // The tick is looked at before the caption: with the tick shown, BUY and USE both give
        // `tick`; with it hidden, BUY gives `purchase` and USE gives `use`. A caption that is
        // neither word gives no sound.
        engine::GameObject* tick = engine::GameObject::Create("tickImage");
        tick->SetActive(c.tickShown);
        ui.tickImage = engine::Ref<engine::GameObject>(tick);
        auto* caption = engine::GameObject::Create("buyButtonText")->AddComponent<engine::Text>();
        caption->text = c.caption;
        ui.buyButtonText = engine::Ref<engine::Text>(caption);
        Frame();

        // The caption matters to BuyButton alone; the ErrorClick case also has BUY on show and
        // still expects silence.
        button.onClick.Invoke();
        EXPECT_EQ(Heard(), c.heard);
    }
}

TEST_F(InterfaceSounds, TheBuyButtonKnowsItsCaptionInTheShownLanguage) {
    engine::GameObject* wordsObject = engine::GameObject::Create("languageManager");
    // Activated only once the word list and the forced language are in place, since the manager
    // settles on its language as it starts.
    wordsObject->SetActive(false);
    auto& words = *wordsObject->AddComponent<languageManager>();
    // A row is a key followed by the Turkish, English, Russian and Spanish words. The word behind
    // the `use` sound is in the row keyed "Next".
    words.wordList = {{"Buy", "SATIN AL", "BUY", "КУПИТЬ", "COMPRAR"},
                      {"Next", "KULLAN", "USE", "ВЫБРАТЬ", "USAR"}};
    languageManager::forcedLanguage = "Tr";
    wordsObject->SetActive(true);
    engine::Button& button = TaggedButton("buyButton", Type::BuyButton);
    UISoundManager& ui = CreateMenuSounds({&button});
    auto* caption = engine::GameObject::Create("buyButtonText")->AddComponent<engine::Text>();
    ui.buyButtonText = engine::Ref<engine::Text>(caption);
    Frame();
    ASSERT_EQ(Prefs::Get(Keys::Language), "Tr");

    // The caption changes between clicks with no frame in between, so it has to be read at the
    // moment of the click. KULLAN is the Turkish word of the second row and gives `use`, SATIN AL
    // from the first gives `purchase`, and the Spanish COMPRAR gives nothing: three clicks, two
    // clips.
    caption->text = "KULLAN";
    button.onClick.Invoke();
    caption->text = "SATIN AL";
    button.onClick.Invoke();
    caption->text = "COMPRAR";  // another language's word is not what the player sees
    button.onClick.Invoke();
    EXPECT_EQ(Heard(), (Clips{"use", "purchase"}));
}

TEST_F(InterfaceSounds, AButtonWithoutItsTagStaysSilentAndIsNamedInTheLog) {
    engine::Button& untagged = TaggedButton("untaggedButton", std::nullopt);
    // Listed like a tagged button, so it is the controller that meets the missing tag. It has to
    // carry on without a clip and log the object's name, which tells a maintainer which button to
    // tag.
    CreateMenuSounds({&untagged});
    Frame();
    untagged.onClick.Invoke();
    EXPECT_TRUE(Heard().empty());
    EXPECT_TRUE(engine::Log::Contains("\"untaggedButton\" has no ButtonClick"));
}

// ---- the switches ----------------------------------------------------------------------------

TEST_F(InterfaceSounds, EffectsOffSilencesClicksPopupsCoinsAndAnimationsWhileMusicFollowsItsOwnSwitch) {
    // The same actions run in both rounds and only the Effects key differs, so the two branches
    // below show exactly what that key governs.
    for (const int effectsOn : {1, 0}) {
        SCOPED_TRACE(effectsOn ? "effects on" : "effects off");
        engine::Runtime::Reset();
        CoinFeedback::Reset();
        Prefs::Set(Keys::Effects, effectsOn);
        Prefs::Set(Keys::Music, 1);
        Prefs::Set(Keys::PlayerCoin, 100.0f);
        engine::Button& button = TaggedButton("playButton", Type::SpecialClick);
        UISoundManager& ui = CreateMenuSounds({&button});

        engine::GameObject* popup = engine::GameObject::Create("CoinFailPopup");
        // Hidden while the scene is put together, because the chime belongs to the moment the
        // popup is shown.
        popup->SetActive(false);
        auto* chime = popup->AddComponent<engine::AudioSource>();
        chime->clip = Clip("chime");
        popup->AddComponent<PopupSoundManager>();

        engine::GameObject* screen = engine::GameObject::Create("successGroup");
        auto* screenSource = screen->AddComponent<engine::AudioSource>();
        auto& anim = *screen->AddComponent<AnimEventSounds>();
        anim.transitionOne = Clip("transitionOne");
        anim.lastTenSecClip = Clip("lastTenSec");
        // TransitionOneStar rings only for a star that exists and is active; a child just added
        // meets both conditions.
        anim.starOne = engine::Ref<engine::GameObject>(screen->AddChild("stars0"));
        Frame();

        button.onClick.Invoke();
        ui.OnPopupOpened();
        PlayerData profile;
        // Adds 50 to the stored 100. With effects on, the gain also starts `coin` on the menu's
        // source, third after the click and the popup because the list follows the order of the
        // calls.
        profile.GainCoin(50.0f);
        popup->SetActive(true);
        anim.TransitionOneStar();
        anim.LastTenSec();

        if (effectsOn) {
            EXPECT_EQ(Heard(), (Clips{"special", "popup", "coin"}));
            EXPECT_EQ(chime->startedClips(), Clips{"chime"});
            EXPECT_EQ(screenSource->startedClips(), (Clips{"transitionOne", "lastTenSec"}));
        } else {
            EXPECT_TRUE(Heard().empty());
            EXPECT_TRUE(chime->startedClips().empty());
            EXPECT_TRUE(screenSource->startedClips().empty());
        }
        EXPECT_FLOAT_EQ(Prefs::Get(Keys::PlayerCoin), 150.0f) << "the coins are gained either way";
        EXPECT_TRUE(music->isPlaying());
        EXPECT_FALSE(music->mute);
    }
}

TEST_F(InterfaceSounds, EffectsSwitchedOffInTheSettingsSilenceTheNextClick) {
    engine::Button& button = TaggedButton("garageButton", Type::StandardClick);
    CreateMenuSounds({&button});
    Frame();
    button.onClick.Invoke();
    // Written straight to the preferences without telling the controller, so the key has to be
    // read afresh at each click. Clicks at 1, 0 and 1 leave two clips.
    Prefs::Set(Keys::Effects, 0);
    button.onClick.Invoke();
    Prefs::Set(Keys::Effects, 1);
    button.onClick.Invoke();
    EXPECT_EQ(Heard(), (Clips{"standard", "standard"}));
}

TEST_F(InterfaceSounds, MusicOffAtStartIsMutedAndTheSettingsToggleUnmutesItAtOnce) {
    Prefs::Set(Keys::Music, 0);
    UISoundManager& ui = CreateMenuSounds();
    engine::GameObject* settingsObject = engine::GameObject::Create("GameSettings");
    settingsObject->SetActive(false);
    auto& settings = *settingsObject->AddComponent<GameSettings>();
    // Has to agree with the stored Music value of 0. The toggle flips this flag, so starting from
    // true would make the first tap turn the music off.
    settings.userSettings.isMusicMute = false;
    settings.MusicToggle = engine::Ref<engine::Toggle>(
        engine::GameObject::Create("MusicToggle")->AddComponent<engine::Toggle>());
    // The reference becomes empty when the controller is destroyed, so the callback may outlive it
    // and then does nothing.
    const engine::Ref<UISoundManager> live(&ui);
    settings.toggleMenuMusic = [live] {
        if (live) live->ToggleMenuMusic();
    };
    settingsObject->SetActive(true);
    Frame();
    ASSERT_TRUE(music->isPlaying()) << "the loop runs muted, so turning it on needs no restart";
    EXPECT_TRUE(music->mute);

    // One tap runs the whole chain: the toggle notifies GameSettings, which flips its flag, stores
    // 1 and calls toggleMenuMusic, and that callback has the sound controller lift the mute. No
    // frame is stepped, so the checks below see only what happened inside this call.
    settings.MusicToggle->SetIsOn(true);
    EXPECT_EQ(Prefs::Get(Keys::Music), 1);
    EXPECT_FALSE(music->mute) << "unmuted in the same call, not at the next scene start";
    EXPECT_EQ(music->startedClips(), Clips{"music"}) << "the tune went on, it did not start over";

    settings.MusicToggle->SetIsOn(false);
    EXPECT_EQ(Prefs::Get(Keys::Music), 0);
    EXPECT_TRUE(music->mute);
    EXPECT_TRUE(Heard().empty()) << "the music switch is no effect";
}

// ---- the one instance and the coin sound -----------------------------------------------------

TEST_F(InterfaceSounds, OnlyTheLiveInstanceRingsACoinGainAndAGoneOneLeavesTheGainSilent) {
    Prefs::Set(Keys::PlayerCoin, 0.0f);
    UISoundManager& first = CreateMenuSounds();
    // Saved now, because the next CreateMenuSounds points `effects` at the second controller's
    // source.
    engine::AudioSource* firstSource = effects;
    UISoundManager& second = CreateMenuSounds();
    Frame();
    EXPECT_EQ(UISoundManager::instance.get(), &first);

    PlayerData profile;
    profile.GainCoin(10.0f);
    EXPECT_EQ(firstSource->startedClips(), Clips{"coin"});
    EXPECT_TRUE(effects->startedClips().empty()) << "a second controller is not reachable";

    engine::Object::Destroy(&first.gameObject());
    // The frame lets the destruction take effect. The second controller is still alive but does
    // not move up into the empty place, so the next gain has nobody to ring it, though its coins
    // are stored.
    Frame();
    EXPECT_FALSE(UISoundManager::instance);
    profile.GainCoin(10.0f);
    EXPECT_TRUE(second.audioSource->startedClips().empty()) << "no instance: the gain is silent";
    EXPECT_FLOAT_EQ(Prefs::Get(Keys::PlayerCoin), 20.0f);

    UISoundManager& third = CreateMenuSounds();
    Frame();
    EXPECT_EQ(UISoundManager::instance.get(), &third) << "one destroyed with an earlier scene counts as none";
    profile.GainCoin(10.0f);
    // `effects` belongs to the third controller by now. The gain made while there was no instance
    // is not made up for, so one `coin` is heard.
    EXPECT_EQ(Heard(), Clips{"coin"});
}

// ---- the season grid ---------------------------------------------------------------------------

TEST_F(InterfaceSounds, EveryAddErrorButtonCallAddsOneListenerPerLockedOrOpenLevel) {
    // These buttons have no tag and are not in the controller's list, so whatever they play comes
    // from AddErrorButton.
    engine::Button& open = TaggedButton("levelButtons0", std::nullopt);
    engine::Button& locked = TaggedButton("levelButtons1", std::nullopt);
    engine::Button& other = TaggedButton("levelButtons2", std::nullopt);
    UISoundManager& ui = CreateMenuSounds();
    struct Level {
        engine::Button* button;
        Type type;
    };
    const std::vector<Level> grid = {
        {&open, Type::SpecialClick}, {&locked, Type::DeactiveClick}, {&other, Type::StandardClick}};
    // Each entry gives a level's type and a function that attaches a listener, so the controller
    // can subscribe without being handed the button. The grid is captured by copy and the list is
    // built anew on every call.
    ui.levelButtons = [grid] {
        std::vector<UISoundManager::LevelButton> list;
        for (const Level& level : grid) {
            engine::Button* button = level.button;
            list.push_back(
                {level.type, [button](std::function<void()> fn) { button->onClick.AddListener(fn); }});
        }
        return list;
    };
    Frame();

    // The SpecialClick and DeactiveClick levels gain a listener each; the StandardClick level
    // gains none and stays silent.
    ui.AddErrorButton();
    open.onClick.Invoke();
    locked.onClick.Invoke();
    other.onClick.Invoke();
    EXPECT_EQ(Heard(), (Clips{"special", "deactive"}));

    // Empties the record so that the second round is counted alone. The listeners of the first
    // call are still attached, so each click now runs two of them and the clips come in pairs.
    // Every further call on the same buttons would add one more sound to a click.
    effects->ClearStarted();
    ui.AddErrorButton();
    open.onClick.Invoke();
    locked.onClick.Invoke();
    other.onClick.Invoke();
    EXPECT_EQ(Heard(), (Clips{"special", "special", "deactive", "deactive"}));
}

// ---- popups and animated screens -----------------------------------------------------------------

TEST_F(InterfaceSounds, APopupChimesEachTimeItIsShownAndNotWhenTheSceneIsBuilt) {
    engine::GameObject* popup = engine::GameObject::Create("carFailPopup");
    popup->SetActive(false);
    auto* source = popup->AddComponent<engine::AudioSource>();
    source->clip = Clip("chime");
    popup->AddComponent<PopupSoundManager>();
    Frame();
    EXPECT_TRUE(source->startedClips().empty());

    popup->SetActive(true);
    // Three frames are 0.05 s, half the clip: staying visible must not start it again. The hide
    // and show that follow have no frame between or after them, so the second chime has to start
    // within SetActive itself.
    for (int f = 0; f < 3; ++f) Frame();
    popup->SetActive(false);
    popup->SetActive(true);
    EXPECT_EQ(source->startedClips(), (Clips{"chime", "chime"}));
    EXPECT_FALSE(source->loop);
}

TEST_F(InterfaceSounds, EveryEarnedStarRingsTheFirstTransitionAndAnUnearnedOneStaysSilent) {
    struct Case {
        const char* name;
        // Whether the second and third stars are active; the first stays active in all cases.
        bool twoShown, threeShown;
        Clips heard;
    };
    const Case cases[] = {
        {"three stars", true, true, {"transitionOne", "transitionOne", "transitionOne"}},
        {"two stars", true, false, {"transitionOne", "transitionOne"}},
        {"one star", false, false, {"transitionOne"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        engine::Runtime::Reset();
        engine::GameObject* screen = engine::GameObject::Create("successGroup");
        auto* source = screen->AddComponent<engine::AudioSource>();
        auto& anim = *screen->AddComponent<AnimEventSounds>();
        anim.transitionOne = Clip("transitionOne");
        // Wired although the star events must not use them, so a star that rang the clip of its
        // own number would show up by name.
        anim.transitionTwo = Clip("transitionTwo");
        anim.transitionThree = Clip("transitionThree");
        engine::GameObject* stars[] = {screen->AddChild("stars0"), screen->AddChild("stars1"),
                                       screen->AddChild("stars2")};
        stars[1]->SetActive(c.twoShown);
        stars[2]->SetActive(c.threeShown);
        anim.starOne = engine::Ref<engine::GameObject>(stars[0]);
        anim.starTwo = engine::Ref<engine::GameObject>(stars[1]);
        anim.starThree = engine::Ref<engine::GameObject>(stars[2]);

        // All three events fire in each case, as an animation would fire them. With two stars the
        // third object is inactive, so three calls leave two entries, both `transitionOne`.
        anim.TransitionOneStar();
        anim.TransitionTwoStar();
        anim.TransitionThreeStar();
        EXPECT_EQ(source->startedClips(), c.heard);
    }
}

TEST_F(InterfaceSounds, AStarThatNoLongerExistsOrWasNeverWiredIsSilentAndTheScreenTransitionsPlayTheirOwn) {
    engine::GameObject* screen = engine::GameObject::Create("successGroup");
    auto* source = screen->AddComponent<engine::AudioSource>();
    auto& anim = *screen->AddComponent<AnimEventSounds>();
    anim.transitionOne = Clip("transitionOne");
    anim.transitionTwo = Clip("transitionTwo");
    anim.transitionThree = Clip("transitionThree");
    engine::GameObject* star = screen->AddChild("stars0");
    anim.starOne = engine::Ref<engine::GameObject>(star);
    // The reference in starOne remains after its object is gone, while starTwo was never set; both
    // count as unearned. The plain transitions called later depend on no star and play the clip of
    // their own number.
    engine::Object::Destroy(star);
    Frame();

    anim.TransitionOneStar();
    anim.TransitionTwoStar();
    anim.TransitionOne();
    anim.TransitionTwo();
    anim.TransitionThree();
    EXPECT_EQ(source->startedClips(), (Clips{"transitionOne", "transitionTwo", "transitionThree"}));
}

TEST_F(InterfaceSounds, ShowEventsFireAtTheirTimesAfterTheObjectIsShownAndHidingCancelsThem) {
    engine::GameObject* screen = engine::GameObject::Create("successGroup");
    screen->SetActive(false);
    std::vector<std::string> fired;
    auto& timeline = *screen->AddComponent<ShowAnimationEvents>();
    // Each entry pairs a delay in seconds, counted from the moment the object is shown, with the
    // function to call. The functions write to the local list, so they may only run while this
    // test body does.
    timeline.events = {{0.0f, [&] { fired.push_back("shown"); }}, {0.5f, [&] { fired.push_back("half"); }}};
    Frame();
    EXPECT_TRUE(fired.empty()) << "nothing fires while the object was never shown";

    screen->SetActive(true);
    Frame();
    EXPECT_EQ(fired, std::vector<std::string>{"shown"});
    // One frame has passed since the object was shown, so these bring it to 21, still short of the
    // 0.5 s event.
    for (int f = 0; f < 20; ++f) Frame();  // 0.35 s
    EXPECT_EQ(fired.size(), 1u);
    screen->SetActive(false);
    // A full second in hiding: a timer that went on counting would pass 0.5 s here and add "half".
    for (int f = 0; f < 60; ++f) Frame();
    EXPECT_EQ(fired.size(), 1u) << "hidden before its time: the event does not fire";

    screen->SetActive(true);
    // Showing the object again starts the timeline from zero, so the event at 0.0 fires a second
    // time. The one at 0.5 s is due after about 30 of these 40 frames and fires once.
    for (int f = 0; f < 40; ++f) Frame();  // 0.67 s
    EXPECT_EQ(fired, (std::vector<std::string>{"shown", "shown", "half"}));
}

// ---- the level's buttons -----------------------------------------------------------------------

TEST_F(InterfaceSounds, ALevelSoundsOnlyItsSpecialAndStandardButtons) {
    struct Case {
        const char* name;
        std::optional<Type> type;
        Clips heard;
    };
    const Case cases[] = {
        {"special", Type::SpecialClick, {"levelSpecial"}},
        {"standard", Type::StandardClick, {"levelStandard"}},
        {"back", Type::BackClick, {}},
        {"deactive", Type::DeactiveClick, {}},
        {"buy", Type::BuyButton, {}},
        {"untagged", std::nullopt, {}},
    };
    // Each case runs with effects on and then off, twelve runs in all. The second round matters
    // for the special and standard buttons, the only two that sound in the first.
    for (const int effectsOn : {1, 0}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.name) + (effectsOn ? ", effects on" : ", effects off"));
            engine::Runtime::Reset();
            Prefs::Set(Keys::Effects, effectsOn);
            engine::Button& button = TaggedButton("button", c.type);
            engine::GameObject* object = engine::GameObject::Create("InGameSoundManager");
            object->SetActive(false);
            auto* source = object->AddComponent<engine::AudioSource>();
            auto& sounds = *object->AddComponent<InGameSoundManager>();
            // Named apart from the menu's clips, so a match also shows that the sound came from
            // the level's own manager. The back, deactive and buy tags, which the menu controller
            // does handle, must stay silent here, and so must a button without a tag.
            sounds.specialClickClip = Clip("levelSpecial");
            sounds.standartClickClip = Clip("levelStandard");
            sounds.allButtons.emplace_back(&button);
            object->SetActive(true);
            Frame();

            button.onClick.Invoke();
            EXPECT_EQ(source->startedClips(), effectsOn ? c.heard : Clips{});
        }
    }
}

}  // namespace

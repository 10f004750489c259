/*
 * Walks the first-start tour from the licence check through the name panel to the garage greeting
 * and the hand-over to the first level. The fixture gives each test an empty in-memory preference
 * store and a one-entry dictionary, and Create wires a controller over hidden panels. Preferences
 * are written before Create and one frame is run after it, because the controller decides in its
 * start whether the tour runs. The tests then call the same methods the buttons and the name field
 * would, and read the result from stored keys and panel states.
 */
#include "game/data/Keys.h"
#include "game/data/Prefs.h"
#include "game/level/InGameTutorial.h"
#include "game/menu/TutorialSystem.h"
#include "game/services/languageManager.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/prefs/MemoryPreferenceStore.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace {

// A tour controller over real panels, a name field and texts, with an English dictionary that
// holds the welcome; the scene's start runs with the first frame.
class TutorialSystemTest : public ::testing::Test {
protected:
    static constexpr float kFrame = 1.0f / 60.0f;

    // Also called by hand inside a test that needs a clean state for each case. The static
    // references and flags outlive the runtime's objects, so they are cleared here beside it.
    void SetUp() override {
        engine::Runtime::Reset();
        engine::Log::SetEcho(false);
        engine::PlayerPrefs::Install(std::make_unique<engine::MemoryPreferenceStore>());
        TutorialSystem::instance.reset();
        languageManager::_instance.reset();
        languageManager::forcedLanguage = "Eng";
        InGameTutorial::isInGameTutorial = false;
        auto* words = engine::GameObject::Create("languageManager")->AddComponent<languageManager>();
        // The entry holds the key first, then the texts by language. With "Eng" forced, the third
        // string is the one shown, which the greeting checks below rely on.
        words->wordList.push_back(
            {"TutorialName", "Hoş geldin userName!", "Welcome, userName! Your garage.", "", ""});
    }

    // The objects go first, while the preference store is still installed. The forced language and
    // the lesson flag are static and would otherwise carry over into the next test.
    void TearDown() override {
        engine::Runtime::Reset();
        engine::PlayerPrefs::Install(nullptr);
        languageManager::forcedLanguage.clear();
        InGameTutorial::isInGameTutorial = false;
    }

    // Starts hidden, so a panel found active later was shown by the controller.
    engine::Ref<engine::GameObject> Panel(const std::string& name) {
        engine::GameObject* object = engine::GameObject::Create(name);
        object->SetActive(false);
        return engine::Ref<engine::GameObject>(object);
    }

    // Wired before it wakes, as the menu scene does.
    TutorialSystem& Create() {
        engine::GameObject* object = engine::GameObject::Create("TutorialSystem");
        object->SetActive(false);
        auto& t = *object->AddComponent<TutorialSystem>();
        t.tutorialCanvas = Panel("tutorialCanvas");
        t.userNameAndGenderPanel = Panel("userNameAndGenderPanel");
        t.garagePanelInfo = Panel("garagePanelInfo");
        t.chooseLevelPanel = Panel("chooseLevelPanel");
        t.userNameField = engine::Ref<engine::InputField>(
            engine::GameObject::Create("userNameField")->AddComponent<engine::InputField>());
        t.welcomeText = engine::Ref<engine::Text>(
            engine::GameObject::Create("welcomeText")->AddComponent<engine::Text>());
        auto* empty = engine::GameObject::Create("userNameEmptyText")->AddComponent<engine::Text>();
        // The warning must begin hidden as well, or the check that a good name leaves it off would
        // mean nothing.
        empty->gameObject().SetActive(false);
        t.userNameEmptyText = engine::Ref<engine::Text>(empty);
        object->SetActive(true);
        return t;
    }

    static void Run(float seconds) {
        // Adds a half before cutting, so a quotient just under a whole number does not lose a
        // frame: kFrame gives 1, 1.9 seconds give 114 and 0.2 seconds give 12.
        for (int i = 0, n = static_cast<int>(seconds / kFrame + 0.5f); i < n; ++i)
            engine::Runtime::RunFrame(kFrame);
    }

    // Stands for a finished edit: the text is set and then the end-of-edit handler is called,
    // which stores the name.
    static void Type(TutorialSystem& t, const std::string& text) {
        t.userNameField->SetText(text);
        t.SaveUserNameOnEditEnd();
    }
};

TEST_F(TutorialSystemTest, TheTourStartsOnlyWithTheLicenceAcceptedAndNeverOnceFinished) {
    struct Case {
        int eula, mainTut;
        bool runs;
    };
    for (const Case c : {Case{1, 0, true}, Case{0, 0, false}, Case{1, 1, false}}) {
        SCOPED_TRACE("EULA " + std::to_string(c.eula) + ", MainTut " + std::to_string(c.mainTut));
        // Without this the accepted licence of the first case would still be stored in the second,
        // which needs the key to be missing.
        SetUp();
        // A zero is left unwritten, so the case runs with the key absent, as on a new install.
        if (c.eula) Prefs::Set(Keys::EULA, c.eula);
        if (c.mainTut) Prefs::Set(Keys::MainTut, c.mainTut);
        TutorialSystem& t = Create();
        Run(kFrame);
        EXPECT_EQ(t.isTutorial, c.runs);
        EXPECT_EQ(t.tutorialCanvas->activeSelf(), c.runs);
        EXPECT_EQ(t.userNameAndGenderPanel->activeSelf(), c.runs);
    }
}

TEST_F(TutorialSystemTest, AnEmptyNameIsRefusedForTwoSecondsAndStoresNothing) {
    Prefs::Set(Keys::EULA, 1);
    Prefs::Set(Keys::UserName, std::string("Ada"));  // a name from an earlier, unfinished tour
    TutorialSystem& t = Create();
    Run(kFrame);
    // The same controller takes all three blanks in turn, so the warning must come back and run
    // its full time again after it has gone.
    for (const std::string blank : {"", "   ", "\t "}) {
        SCOPED_TRACE("'" + blank + "'");
        Type(t, blank);
        t.CloseUserNameAndGenderPanel();
        // The older name must survive: a blank neither overwrites nor deletes it.
        EXPECT_EQ(Prefs::Get(Keys::UserName), "Ada");
        EXPECT_TRUE(t.userNameAndGenderPanel->activeSelf());
        EXPECT_FALSE(t.garagePanelInfo->activeSelf());
        EXPECT_TRUE(t.userNameEmptyText->gameObject().activeSelf());
        // Brackets the two seconds: still shown after 114 frames, gone after 126, which is 2.1
        // seconds.
        Run(1.9f);
        EXPECT_TRUE(t.userNameEmptyText->gameObject().activeSelf());
        Run(0.2f);
        EXPECT_FALSE(t.userNameEmptyText->gameObject().activeSelf());
    }
}

TEST_F(TutorialSystemTest, AConfirmedNameIsStoredTrimmedAndGreetsThePlayerInTheGarage) {
    Prefs::Set(Keys::EULA, 1);
    TutorialSystem& t = Create();
    Run(kFrame);
    Type(t, "  Deniz ");
    EXPECT_EQ(Prefs::Get(Keys::UserName), "Deniz");
    t.CloseUserNameAndGenderPanel();
    EXPECT_FALSE(t.userNameAndGenderPanel->activeSelf());
    EXPECT_TRUE(t.garagePanelInfo->activeSelf());
    EXPECT_EQ(t.welcomeText->text, "Welcome, Deniz! Your garage.");
    EXPECT_FALSE(t.userNameEmptyText->gameObject().activeSelf());
}

TEST_F(TutorialSystemTest, AConfirmWithoutAnEndOfEditStillStoresTheShownName) {
    Prefs::Set(Keys::EULA, 1);
    TutorialSystem& t = Create();
    Run(kFrame);
    // Sets the field without calling the end-of-edit handler, so closing the panel has to read and
    // store the text itself.
    t.userNameField->SetText("Mert");
    t.CloseUserNameAndGenderPanel();
    EXPECT_EQ(Prefs::Get(Keys::UserName), "Mert");
    EXPECT_EQ(t.welcomeText->text, "Welcome, Mert! Your garage.");
}

// The text is gone through once and an inserted name is not searched again. In the fourth case the
// name contains the placeholder: "userNameuserName" becomes two copies of "xuserNamex" and stops
// there, where a search restarted from the beginning would keep finding its own insertions. An
// empty name just removes the placeholder.
TEST(TutorialWelcomeText, EveryPlaceholderTakesTheNameOnce) {
    struct Case {
        const char* words;
        const char* name;
        const char* shown;
    };
    for (const Case c :
         {Case{"Hi userName, userName!", "Ece", "Hi Ece, Ece!"},
          Case{"No placeholder here", "Ece", "No placeholder here"},
          Case{"Hi userName", "userName", "Hi userName"},
          Case{"userNameuserName", "xuserNamex", "xuserNamexxuserNamex"}, Case{"Hi userName.", "", "Hi ."}}) {
        SCOPED_TRACE(c.words);
        EXPECT_EQ(TutorialSystem::WelcomeText(c.words, c.name), c.shown);
    }
}

TEST_F(TutorialSystemTest, FinishingHandsOverToTheFirstLevelAndTheTourNeverStartsAgain) {
    Prefs::Set(Keys::EULA, 1);
    Prefs::Set(Keys::IsInGameTutorial, 1);  // a lesson marked done by an older run is due again
    TutorialSystem& t = Create();
    Run(kFrame);
    ASSERT_TRUE(t.isTutorial);
    t.FinishTutorial();
    EXPECT_EQ(Prefs::Get(Keys::MainTut), 1);
    EXPECT_EQ(Prefs::Get(Keys::IsInGameTutorial), 0);
    // The key must hold a written 0. A deleted key could read as 0 too, so its presence is checked
    // separately.
    EXPECT_TRUE(engine::PlayerPrefs::Store().HasKey("IsInGameTutorial"));
    EXPECT_TRUE(InGameTutorial::isInGameTutorial);
    EXPECT_FALSE(t.isTutorial);  // the back key works again

    // A licence refusal and a new acceptance later: still no tour.
    Prefs::Delete(Keys::EULA);
    Prefs::Set(Keys::EULA, 1);
    // Hidden by hand, so the last check can tell whether InitializeTutorial showed it again.
    t.userNameAndGenderPanel->SetActive(false);
    t.InitializeTutorial();
    EXPECT_FALSE(t.isTutorial);
    EXPECT_FALSE(t.userNameAndGenderPanel->activeSelf());
}

TEST_F(TutorialSystemTest, TheFirstControllerStaysTheInstance) {
    TutorialSystem& first = Create();
    TutorialSystem& second = Create();
    Run(kFrame);
    EXPECT_EQ(TutorialSystem::instance.get(), &first);
    // Removing the spare must not clear the shared reference, while removing the holder must leave
    // it empty. A frame is run after each Destroy before looking.
    engine::Object::Destroy(&second.gameObject());
    Run(kFrame);
    EXPECT_EQ(TutorialSystem::instance.get(), &first);
    engine::Object::Destroy(&first.gameObject());
    Run(kFrame);
    EXPECT_FALSE(TutorialSystem::instance);
}

TEST_F(TutorialSystemTest, TheGenderButtonsStoreTheirValue) {
    TutorialSystem& t = Create();
    t.SetGender(1);
    EXPECT_EQ(Prefs::Get(Keys::Gender), 1);
    // Goes from 1 back to 0 to show that 0 is written like any other value.
    t.SetGender(0);
    EXPECT_EQ(Prefs::Get(Keys::Gender), 0);
    EXPECT_TRUE(engine::PlayerPrefs::Store().HasKey("Gender"));
}

}  // namespace

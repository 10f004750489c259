/*
 * Runs the menu's first-start tour as a set of entry points that show and hide panels and store
 * the results. Awake registers the shared instance, Start begins the tour if the licence terms are
 * accepted, and the name panel leads to the garage welcome once a name is entered. Later steps
 * switch panels without checking which step came before, so their order rests with the callers.
 * FinishTutorial stores the mark that keeps InitializeTutorial from starting the tour again.
 */
#include "game/menu/TutorialSystem.h"

#include "game/data/Keys.h"
#include "game/data/Prefs.h"
#include "game/level/InGameTutorial.h"
#include "game/services/languageManager.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"

engine::Ref<TutorialSystem> TutorialSystem::instance;

namespace {

void Show(const engine::Ref<engine::GameObject>& object, bool active) {
    if (object) object->SetActive(active);
}

}  // namespace

void TutorialSystem::Awake() {
    // A second controller leaves registered_ false, so destroying it does not touch the shared
    // reference.
    if (instance) return;
    instance = engine::Ref<TutorialSystem>(this);
    registered_ = true;
}

void TutorialSystem::OnDestroy() {
    // The identity test matters because the public reference can be cleared or replaced while this
    // object lives.
    if (registered_ && instance.get() == this) instance = {};
}

void TutorialSystem::Start() {
    if (plateStatus)
        plateStatus(true);
    else
        engine::Log::Info("Menu tutorial: the plate display is not built yet; nothing switched on.");
    // Until the stored value is 1 the tour does not begin here; InitializeTutorial can still be
    // called later in the same visit.
    if (Prefs::Get(Keys::EULA) == 1) InitializeTutorial();
}

void TutorialSystem::InitializeTutorial() {
    if (Prefs::Get(Keys::MainTut) != 0) return;
    isTutorial = true;
    Show(tutorialCanvas, true);
    Show(userNameAndGenderPanel, true);
}

std::string TutorialSystem::Trimmed(const std::string& text) {
    const auto first = text.find_first_not_of(" \t");
    if (first == std::string::npos) return {};
    // For "  Ann " the first kept index is 2 and the last is 4, giving a length of 3. Blank text
    // has already returned, so the second search finds a character.
    return text.substr(first, text.find_last_not_of(" \t") - first + 1);
}

void TutorialSystem::SaveUserNameOnEditEnd() {
    if (!userNameField) return;
    const std::string name = Trimmed(userNameField->text());
    // An empty name is refused when the panel is confirmed; storing it here would wipe a name
    // given earlier.
    if (name.empty()) return;
    // The field changes after the store accepts the name, so userName does not get ahead of what
    // was saved.
    if (!Prefs::Set(Keys::UserName, name)) return;  // the store has said why
    userName = name;
}

void TutorialSystem::SetGender(int Gender) {
    Prefs::Set(Keys::Gender, Gender);
}

void TutorialSystem::CloseUserNameAndGenderPanel() {
    const std::string name = userNameField ? Trimmed(userNameField->text()) : std::string();
    if (name.empty()) {
        if (userNameEmptyText) {
            userNameEmptyText->gameObject().SetActive(true);
            StartCoroutine(HideEmptyNameText());
        }
        // The panel stays open, so the player can type a name and confirm again.
        return;
    }
    // A confirm without an end of edit first (a tap straight from the keyboard) still keeps the
    // name that is shown.
    if (userName != name) SaveUserNameOnEditEnd();
    Show(userNameAndGenderPanel, false);
    Show(garagePanelInfo, true);
    const auto words = languageManager::Instance();
    if (welcomeText)
        welcomeText->text = WelcomeText(words ? words->Translate("TutorialName") : std::string(), userName);
}

engine::Routine TutorialSystem::HideEmptyNameText() {
    co_await engine::WaitForSeconds{secs};
    // Checked again because the field may have changed during the wait.
    if (userNameEmptyText) userNameEmptyText->gameObject().SetActive(false);
}

std::string TutorialSystem::WelcomeText(const std::string& words, const std::string& name) {
    static const std::string kPlaceholder = "userName";
    std::string text = words;
    // The search resumes behind the inserted name: in "Hi userName" with "Ann", the match is at 3
    // and the next search starts at 6. This also ends the loop when the name contains the
    // placeholder.
    for (auto at = text.find(kPlaceholder); at != std::string::npos;
         at = text.find(kPlaceholder, at + name.size())) {
        text.replace(at, kPlaceholder.size(), name);
    }
    return text;
}

void TutorialSystem::CompleteCameraMovement() {
    Show(cameraMovementPanelInfo, false);
    Show(playPanelInfo, true);
}

void TutorialSystem::OpenChoosePanel() {
    Show(chooseLevelPanel, true);
}

void TutorialSystem::FinishTutorial() {
    Prefs::Set(Keys::MainTut, 1);
    InGameTutorial::isInGameTutorial = true;
    Prefs::Set(Keys::IsInGameTutorial, 0);
    // Over: the back key works again for the rest of this visit.
    isTutorial = false;
}

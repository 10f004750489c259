#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"

#include <functional>
#include <string>

namespace engine {
class GameObject;
class InputField;
class Text;
}  // namespace engine

// The menu's guided tour on the first start: name and gender, a welcome in the garage, the
// camera, the play button, the level choice. It stores the player's name and gender, marks the
// tour done and hands over to the lesson of the first level. Which control leads from one step to
// the next is the scene's wiring; this class holds the steps' entry points.
class TutorialSystem : public engine::Behaviour {
public:
    // The live controller; the first one stays. The season page clears it once it has shown the
    // choose-level hint, so the hint comes once per menu visit.
    static engine::Ref<TutorialSystem> instance;

    engine::Ref<engine::GameObject> tutorialCanvas, userNameAndGenderPanel, garagePanelInfo, playPanelInfo,
        cameraMovementPanelInfo, usePanel, chooseLevelPanel;
    engine::Ref<engine::InputField> userNameField;
    engine::Ref<engine::Text> welcomeText, userNameEmptyText;
    std::string userName;
    bool isTutorial = false;  ///< the tour is running
    float secs = 2.0f;        ///< s the empty-name message stays
    // The plate display of the showroom car (switched on at scene start); empty while the plates
    // are not built.
    std::function<void(bool)> plateStatus;

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    // Starts the tour from the name panel unless it was finished once ("MainTut").
    void InitializeTutorial();
    // The name field's end of edit: a name (spaces trimmed) is stored under "UserName"; an empty
    // one stores nothing.
    void SaveUserNameOnEditEnd();
    void SetGender(int Gender);
    // Confirms the name: on to the welcome, or the empty-name message for `secs`.
    void CloseUserNameAndGenderPanel();
    void CompleteCameraMovement();
    void OpenChoosePanel();
    // The tour is done for good; the first level will carry its lesson.
    void FinishTutorial();

    // `words` with every "userName" replaced by `name` (a name that itself reads "userName" is
    // inserted once, not expanded again).
    static std::string WelcomeText(const std::string& words, const std::string& name);
    // `text` without leading and trailing spaces and tabs.
    static std::string Trimmed(const std::string& text);

private:
    engine::Routine HideEmptyNameText();

    bool registered_ = false;
};

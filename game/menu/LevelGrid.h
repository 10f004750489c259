#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/ui/UiEvent.h"

#include <glm/vec4.hpp>

#include <functional>
#include <string>
#include <vector>

namespace engine {
class Button;
class GameObject;
class Image;
}
class MenuManagement;
class SeasonManager;

// The level grid of the season panel and the level launch: paints the buttons from the stored
// progress (finished, next, locked, stars) and decides whether a chosen level may start with the
// showroom car — unlocked, and the car of exactly the class its season asks for. A refused class
// opens the car-fail popup and, once the player has picked a car in the garage, the same level is
// tried again.
//
// Painting never makes a button unpressable: a locked level is refused by the launch. The grid's
// own binding of a button (its level) is authored; only handlers added with AddRunTimeListener
// (the click sounds) are taken off by a repaint.
class LevelGrid : public engine::Behaviour {
public:
    // The click-sound kind a button's sound component plays.
    enum class ClickKind { Normal = 0, SpecialClick = 1, DeactiveClick = 3 };

    std::vector<engine::Ref<engine::Button>> levelButtons;  ///< entry n−1 is level n, then the bonus buttons
    engine::Ref<engine::GameObject> buttonParentZero, buttonParentOne, buttonParentTwo;
    std::vector<engine::Ref<engine::Image>> starPlaceImageOne, starPlaceImageTwo, starPlaceImageThree;
    glm::vec4 starSprite{1.0f, 0.8f, 0.2f, 1.0f};
    glm::vec4 emptyStarSprite{0.3f, 0.33f, 0.4f, 1.0f};
    glm::vec4 notPlayedColor{1.0f, 1.0f, 1.0f, 1.0f};
    glm::vec4 highlightedColorNotPlayed{0.96f, 0.96f, 0.96f, 1.0f};
    glm::vec4 SeasonPlayedColor{0.0f, 0.0f, 0.0f, 1.0f};
    glm::vec4 SeasonNotPlayedColor{0.5f, 0.5f, 0.5f, 1.0f};
    glm::vec4 hellSeasonNotPlayedColor{0.4f, 0.15f, 0.15f, 1.0f};
    glm::vec4 SeasonNextPlayingColor{0.2f, 0.7f, 0.3f, 1.0f};
    int gameModes = 0;  ///< CurrentGameMode: 0 season, 1 hell, 2 rush; the mode switch sets it
    int _selectedLevel = 0;
    int showingClass = 0;  ///< CarClass the garage opens on after a refused launch
    bool isStartFromCarSelection = false;
    engine::Ref<MenuManagement> menu;
    engine::Ref<SeasonManager> seasonManager;
    // The click sounds of the grid (the interface sounds attach them); empty: the grid is silent.
    std::function<void()> addErrorButton;
    // The showroom opened on the first car of a class; empty until the showroom is built.
    std::function<void(int carClass)> openCarByClass;

    void Awake() override;

    void GetLevelButtonsZero();
    void GetLevelButtonsOne();
    void GetLevelButtonsTwo();
    void GetStarPlaceImages();
    void ResetColors();
    void ResetStars();
    void GetLevelsForButtons();
    void GetLevelsForButtonsHell();
    void StartGame(int LevelIndex);
    void OpenCarSelectPanelFromNonMatchClass();
    // The garage's select button confirmed a car: a level refused for its class is tried again.
    // True when one was waiting.
    bool RetryAfterCarPick();
    // Browsing or leaving the garage: the refused level is no longer waiting.
    void CancelCarPick() { isStartFromCarSelection = false; }
    // What a level button does: a level that may start goes through the level-start fade; a locked
    // one is handed to the launch at once, which ignores it (a fade would cover the menu for good).
    void OnLevelButton(int level);

    // A click handler that a repaint takes off again (the click sounds).
    void AddRunTimeListener(size_t buttonIndex, std::function<void()> handler);
    ClickKind buttonType(size_t buttonIndex) const;

private:
    void Paint(bool hell);
    void RemoveRunTimeListeners(size_t buttonIndex);
    void AppendChildren(const engine::Ref<engine::GameObject>& parent);
    void SetButtonType(size_t buttonIndex, ClickKind kind);
    int SelectedCarIndex() const;
    size_t LevelCount() const;

    std::vector<std::vector<engine::ListenerId>> runTimeListeners_;
    std::vector<ClickKind> buttonTypes_;
};

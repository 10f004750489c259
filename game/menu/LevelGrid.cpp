/*
 * Collects the level buttons, paints them from the stored progress of the normal or hell campaign,
 * and turns a click into a scene load when the current car has the class the season asks for.
 * Buttons, star places, click kinds and listener ids are parallel lists: index i belongs to level
 * i + 1. GetLevelButtonsZero must therefore run first, since it clears the button list, then One
 * and Two, then GetStarPlaceImages. A start refused for its car leaves the level and the wanted
 * class behind, which the garage detour and RetryAfterCarPick use afterwards.
 */
#include "game/menu/LevelGrid.h"

#include "game/data/DataManager.h"
#include "game/data/Keys.h"
#include "game/data/Prefs.h"
#include "game/level/MenuReturnFlags.h"
#include "game/menu/MenuManagement.h"
#include "game/progression/SeasonManager.h"
#include "game/services/AsyncLoad.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

#include <algorithm>
#include <exception>
#include <stdexcept>

namespace {

constexpr int kCampaignLevels = 50;
constexpr int kLevelsPerSeason = 10;

// Recognised by the object's name alone, case-sensitively; renaming a button in the scene changes
// how it is painted.
bool IsBonus(const engine::Button& button) {
    return button.gameObject().name.find("Bonus") != std::string::npos;
}

// The text is expected on the first child. Null when that child or its Text is missing, and the
// callers then change nothing.
engine::Text* Label(engine::Button& button) {
    engine::Transform* child = button.transform().GetChild(0);
    return child ? child->gameObject().GetComponent<engine::Text>() : nullptr;
}

void SetLabelAlpha(engine::Button& button, float alpha) {
    if (engine::Text* label = Label(button)) label->colour.a = alpha;
}

void SetLabelWhite(engine::Button& button) {
    if (engine::Text* label = Label(button)) label->colour = {1.0f, 1.0f, 1.0f, 1.0f};
}

// Only direct children are searched, and every one with this name is switched.
void ShowLock(engine::Button& button, bool shown) {
    for (size_t i = 0; i < button.transform().childCount(); ++i) {
        engine::GameObject& child = button.transform().GetChild(i)->gameObject();
        if (child.name == "BolumLock") child.SetActive(shown);
    }
}

// An index past the list or an empty slot is skipped, so callers may loop by catalogue size
// without matching it to the number of star places.
void Tint(std::vector<engine::Ref<engine::Image>>& list, size_t index, const glm::vec4& colour) {
    if (index < list.size() && list[index]) list[index]->colour = colour;
}

void ShowPlace(std::vector<engine::Ref<engine::Image>>& list, size_t index, bool shown) {
    if (index < list.size() && list[index]) list[index]->gameObject().SetActive(shown);
}

}  // namespace

// References set beforehand win; the shared instances only fill the gaps.
void LevelGrid::Awake() {
    if (!menu) menu = MenuManagement::instance;
    if (!seasonManager) seasonManager = SeasonManager::instance;
}

size_t LevelGrid::LevelCount() const {
    if (!DataManager::instance) {
        engine::Log::Error("LevelGrid: no level catalogue (the game data owner is missing); the grid is not painted.");
        return 0;
    }
    return DataManager::instance->levelData.levelList.size();
}

int LevelGrid::SelectedCarIndex() const {
    // The showroom's car when the showroom is built; otherwise the car the garage last stored.
    if (menu && menu->parts.selectedCarIndex) return menu->parts.selectedCarIndex();
    return Prefs::Get(Keys::SelectedCarIndex);
}

// Child order decides the level number. A child without a Button is passed over and takes up no
// index.
void LevelGrid::AppendChildren(const engine::Ref<engine::GameObject>& parent) {
    if (!parent) return;
    for (size_t i = 0; i < parent->transform().childCount(); ++i) {
        auto* button = parent->transform().GetChild(i)->gameObject().GetComponent<engine::Button>();
        if (button) levelButtons.emplace_back(button);
    }
}

void LevelGrid::GetLevelButtonsZero() {
    levelButtons.clear();
    AppendChildren(buttonParentZero);
}

void LevelGrid::GetLevelButtonsOne() { AppendChildren(buttonParentOne); }

void LevelGrid::GetLevelButtonsTwo() { AppendChildren(buttonParentTwo); }

// Bonus buttons get no star slots, so a star index equals its button index only while the bonus
// buttons stand behind the levels. A bonus button at index 10 would shift the stars of level 12
// from slot 11 to slot 10.
void LevelGrid::GetStarPlaceImages() {
    for (const auto& button : levelButtons) {
        if (!button || IsBonus(*button)) continue;
        engine::Transform* places = button->transform().GetChild(1);
        std::vector<engine::Ref<engine::Image>>* lists[] = {&starPlaceImageOne, &starPlaceImageTwo, &starPlaceImageThree};
        for (size_t s = 0; s < 3; ++s) {
            engine::Transform* place = places ? places->GetChild(s) : nullptr;
            // A missing place still adds an empty slot; without it the stars of all later levels
            // would move one button forward.
            lists[s]->emplace_back(place ? place->gameObject().GetComponent<engine::Image>() : nullptr);
        }
    }
}

// The listener id is kept per button so that exactly these handlers can be taken off again,
// leaving any others on the button in place.
void LevelGrid::AddRunTimeListener(size_t buttonIndex, std::function<void()> handler) {
    if (buttonIndex >= levelButtons.size() || !levelButtons[buttonIndex]) return;
    if (runTimeListeners_.size() < levelButtons.size()) runTimeListeners_.resize(levelButtons.size());
    runTimeListeners_[buttonIndex].push_back(levelButtons[buttonIndex]->onClick.AddListener(std::move(handler)));
}

// The index must lie within levelButtons when the listener table reaches that far; the loops
// calling this keep to that.
void LevelGrid::RemoveRunTimeListeners(size_t buttonIndex) {
    if (buttonIndex >= runTimeListeners_.size()) return;
    if (levelButtons[buttonIndex])
        for (engine::ListenerId id : runTimeListeners_[buttonIndex]) levelButtons[buttonIndex]->onClick.RemoveListener(id);
    runTimeListeners_[buttonIndex].clear();
}

// The table grows on demand, with Normal for buttons not yet given a kind. The index must be that
// of an existing button.
void LevelGrid::SetButtonType(size_t buttonIndex, ClickKind kind) {
    if (buttonTypes_.size() < levelButtons.size()) buttonTypes_.resize(levelButtons.size(), ClickKind::Normal);
    buttonTypes_[buttonIndex] = kind;
}

LevelGrid::ClickKind LevelGrid::buttonType(size_t buttonIndex) const {
    return buttonIndex < buttonTypes_.size() ? buttonTypes_[buttonIndex] : ClickKind::Normal;
}

void LevelGrid::ResetColors() {
    const size_t count = std::min(LevelCount(), levelButtons.size());
    for (size_t i = 0; i < count; ++i) {
        // Done before the bonus check, so bonus buttons within the counted range lose their
        // run-time handlers as well.
        RemoveRunTimeListeners(i);
        engine::Button* button = levelButtons[i].get();
        if (!button || IsBonus(*button)) continue;
        button->colors.normalColor = notPlayedColor;
        button->colors.highlightedColor = highlightedColorNotPlayed;
        SetLabelAlpha(*button, 0.15f);
    }
}

void LevelGrid::ResetStars() {
    const size_t count = LevelCount();
    // Written as i + 1 < count because count - 1 would wrap to a huge number when the catalogue is
    // missing and count is 0. The last catalogue entry is not touched.
    for (size_t i = 0; i + 1 < count; ++i) {
        Tint(starPlaceImageOne, i, emptyStarSprite);
        Tint(starPlaceImageTwo, i, emptyStarSprite);
        Tint(starPlaceImageThree, i, emptyStarSprite);
    }
}

void LevelGrid::GetLevelsForButtons() { Paint(false); }

void LevelGrid::GetLevelsForButtonsHell() { Paint(true); }

void LevelGrid::Paint(bool hell) {
    // Handlers from an earlier paint go first, for all buttons including bonus ones, so they do
    // not pile up or act for the other campaign.
    for (size_t i = 0; i < levelButtons.size(); ++i) RemoveRunTimeListeners(i);
    for (auto* list : {&starPlaceImageOne, &starPlaceImageTwo, &starPlaceImageThree})
        for (auto& place : *list)
            if (place) place->gameObject().SetActive(!hell);

    // The floor of 1 makes level 1 the next level on an empty store, and keeps next - 1 below from
    // wrapping as an unsigned index.
    const int next = std::max(1, Prefs::Get(hell ? Keys::LastLevelHell : Keys::LastLevel));
    const size_t count = LevelCount();
    for (size_t n = 1; n <= count; ++n) {
        const size_t index = n - 1;
        if (index >= levelButtons.size()) break;
        engine::Button* button = levelButtons[index].get();
        // Entries past the fifty levels are the bonus buttons: the mode panel paints those, and a
        // bonus button painted as a locked level would lose its number and its unlocked look.
        if (!button || IsBonus(*button)) continue;
        const int level = static_cast<int>(n);
        if (!hell) {
            // Stars fill from the left: a score of 2 tints the first and second place and leaves
            // the third as it was. A score outside 1 to 3 tints nothing, so old tints remain until
            // ResetStars.
            const int stars = Prefs::Get(Keys::LevelScore(level));
            if (stars >= 1 && stars <= 3) {
                Tint(starPlaceImageOne, index, starSprite);
                if (stars >= 2) Tint(starPlaceImageTwo, index, starSprite);
                if (stars == 3) Tint(starPlaceImageThree, index, starSprite);
            }
        }
        const bool finished = Prefs::Get(hell ? Keys::FinishedLevelHell(level) : Keys::FinishedLevel(level)) == 1;
        if (finished) {
            button->colors.normalColor = SeasonPlayedColor;
            SetButtonType(index, ClickKind::SpecialClick);
            SetLabelWhite(*button);
            ShowLock(*button, false);
        } else {
            RemoveRunTimeListeners(index);
            SetButtonType(index, ClickKind::DeactiveClick);
            button->colors.normalColor = hell ? hellSeasonNotPlayedColor : SeasonNotPlayedColor;
            // The number turns fully transparent while the lock is shown.
            SetLabelAlpha(*button, 0.0f);
            ShowLock(*button, true);
            if (!hell) {
                // This changes the shared colour itself, so later ResetStars calls paint empty
                // stars opaque.
                emptyStarSprite.a = 1.0f;
                ShowPlace(starPlaceImageOne, index, false);
                ShowPlace(starPlaceImageTwo, index, false);
                ShowPlace(starPlaceImageThree, index, false);
            }
        }
        // The next level wins over the locked look its own pass gave it; its stars stay hidden.
        const size_t nextIndex = static_cast<size_t>(next - 1);
        // With next at 51 and a bonus button at index 50, or no button there, no level is marked
        // as next.
        if (nextIndex < levelButtons.size() && levelButtons[nextIndex] && !IsBonus(*levelButtons[nextIndex])) {
            engine::Button& mark = *levelButtons[nextIndex];
            mark.colors.normalColor = SeasonNextPlayingColor;
            SetLabelWhite(mark);
            SetButtonType(nextIndex, ClickKind::SpecialClick);
            ShowLock(mark, false);
        }
    }
    if (!hell) {
        // Runs after the loop, when the click kinds of this paint are final.
        if (addErrorButton) addErrorButton();
        else engine::Log::Info("LevelGrid: the interface sounds are not built yet; the grid stays silent.");
    }
}

void LevelGrid::StartGame(int LevelIndex) {
    // Stored before any check, so a start refused for its car can be repeated by
    // RetryAfterCarPick.
    _selectedLevel = LevelIndex;
    try {
        if (gameModes != 0 && gameModes != 1) return;  // rush starts from its own panel
        const bool hell = gameModes == 1;
        // A level beyond the stored progress is refused silently: with 6 stored, level 6 may start
        // and level 7 may not.
        if (LevelIndex > Prefs::Get(hell ? Keys::LastLevelHell : Keys::LastLevel)) return;
        if (LevelIndex < 1 || LevelIndex > kCampaignLevels) {
            if (!hell) MenuReturnFlags::isBonus = false;
            return;
        }
        if (!seasonManager) throw std::runtime_error("no season manager in the menu scene");
        if (!DataManager::instance) throw std::runtime_error("no car catalogue (the game data owner is missing)");
        // Subtracting 1 keeps the tenth level in its own season: level 10 gives 9 / 10 = 0, level
        // 11 gives 1 and level 50 gives 4.
        const size_t season = static_cast<size_t>((LevelIndex - 1) / kLevelsPerSeason);
        const int carIndex = SelectedCarIndex();
        const auto& cars = DataManager::instance->carData.cars;
        if (carIndex < 0 || carIndex >= static_cast<int>(cars.size()))
            throw std::out_of_range("no catalogue car " + std::to_string(carIndex) + " to drive");
        const CarClass carClass = cars[static_cast<size_t>(carIndex)].carClass;
        CarClass required;
        std::string seasonName;
        if (hell) {
            // at() throws when the season list is too short, which ends in the catch below instead
            // of reading past the list.
            const HellSeason& entry = seasonManager->hellSeasons.at(season);
            required = entry.reqCarClass;
            seasonName = entry.seasonName;
        } else {
            const Season& entry = seasonManager->seasons.at(season);
            required = entry.reqCarClass;
            seasonName = entry.seasonName;
        }
        // The class must match exactly; a car of a higher class is refused too.
        if (carClass == required) {
            AsyncLoad::levelName = "Level" + std::to_string(LevelIndex);
            engine::SceneManager::LoadScene("Loading");
            // Car and level are stored only on this path, so a refused start leaves the earlier
            // choice untouched.
            Prefs::Set(Keys::SelectedCar, carIndex);
            Prefs::Set(Keys::SelectedLevel, LevelIndex);
            if (!hell) MenuReturnFlags::isBonus = false;
            return;
        }
        if (menu) {
            menu->StopAllCoroutines();  // ends a running level-start fade
            // A click may have begun fading before the class was checked; alpha 0 uncovers the
            // menu for the popup.
            if (menu->fadeGroup) menu->fadeGroup->alpha = 0.0f;
            menu->OpenCarFailPopup(ToString(required), seasonName);
        }
        // Kept for OpenCarSelectPanelFromNonMatchClass, which opens the showroom on this class.
        showingClass = static_cast<int>(required);
    } catch (const std::exception& e) {
        // Missing managers, a car index outside the catalogue and a missing season all end here:
        // logged, with no scene loaded.
        engine::Log::Error(std::string("ERROR: ") + e.what());
    }
}

// Tests the same progress limit as StartGame, so a locked level plays no fade and goes straight to
// the refusal there. The car class is not checked yet, so a fade can still end in the popup.
void LevelGrid::OnLevelButton(int level) {
    const bool mayStart = gameModes != 2 &&
                          level <= Prefs::Get(gameModes == 1 ? Keys::LastLevelHell : Keys::LastLevel);
    if (mayStart && menu) menu->StartLevelFade(level);
    else StartGame(level);
}

void LevelGrid::OpenCarSelectPanelFromNonMatchClass() {
    if (menu) {
        if (menu->GaragePanel) menu->GaragePanel->SetActive(true);
        if (menu->MainMenuPanel) menu->MainMenuPanel->SetActive(false);
        // The career screen lies above the garage; left open it would hide the showroom.
        if (menu->CarrierPanel) menu->CarrierPanel->SetActive(false);
        if (menu->carFailPopup) menu->carFailPopup->SetActive(false);
        if (menu->fadeGroup) menu->fadeGroup->alpha = 0.0f;
    }
    // Without this hook the garage still opens and the retry below is still armed.
    if (openCarByClass) openCarByClass(showingClass);
    else engine::Log::Info("LevelGrid: the showroom is not built yet; the garage opens on its current car.");
    isStartFromCarSelection = true;
}

// Returns true when a waiting start was tried, which does not mean the level loads: StartGame
// checks the newly picked car again.
bool LevelGrid::RetryAfterCarPick() {
    if (!isStartFromCarSelection) return false;
    // Cleared before the attempt, so each detour through the garage gives one retry; another wrong
    // car needs a new detour to arm it again.
    isStartFromCarSelection = false;
    StartGame(_selectedLevel);
    return true;
}

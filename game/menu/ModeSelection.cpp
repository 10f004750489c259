/*
 * Switches the game between its modes: both campaigns repaint one shared panel, while rush leaves
 * for the loading scene. ChangeMode publishes the mode number first, then takes one branch. The
 * two campaign branches run the same sequence of unlock panels, decorations, label height and grid
 * refill, differing in their arguments and in the calls that open the panels and fill the grid. A
 * missing grid or season manager skips its own steps and leaves the rest working.
 */
#include "game/menu/ModeSelection.h"

#include "game/data/Keys.h"
#include "game/data/Prefs.h"
#include "game/level/GameManagement.h"
#include "game/menu/LevelGrid.h"
#include "game/menu/MenuManagement.h"
#include "game/progression/SeasonManager.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

#include <algorithm>

void ModeSelection::ChangeMode(int GameModeIndex) {
    // Written before the switch, so an unknown number is still stored in both places although
    // nothing is repainted for it.
    if (levelGrid) levelGrid->gameModes = GameModeIndex;
    GameManagement::currentGameMode = GameModeIndex;
    switch (GameModeIndex) {
    case Rush: {
        // The rush panel has put its map into AsyncLoad before switching.
        engine::SceneManager::LoadScene("Loading");
        Prefs::Set(Keys::SelectedLevel, MenuManagement::selectedLevelMode);
        // Without the callback the car index is taken from the store and copied under the key for
        // the chosen car.
        Prefs::Set(Keys::SelectedCar, selectedCarIndex ? selectedCarIndex() : Prefs::Get(Keys::SelectedCarIndex));
        break;
    }
    case HellSeason:
        if (seasonManager) seasonManager->OpenHellUnlockPanels();
        ShowCampaign(true);
        PlaceLabels(0.0f);
        if (levelGrid) {
            levelGrid->ResetColors();
            levelGrid->ResetStars();
            levelGrid->GetLevelsForButtonsHell();
        }
        break;
    case Season:
        if (seasonManager) seasonManager->OpenNormalUnlockPanels();
        ShowCampaign(false);
        PlaceLabels(kSeasonLabelY);
        if (levelGrid) {
            levelGrid->ResetColors();
            levelGrid->ResetStars();
            levelGrid->GetLevelsForButtons();
        }
        break;
    default:
        break;
    }
}

void ModeSelection::ShowCampaign(bool hell) {
    // Hell levels give no stars, so the pages' star totals go with the season campaign.
    for (const auto& image : StarImageSeason)
        if (image) image->gameObject().SetActive(!hell);
    for (const auto& text : SeasonStarText)
        if (text) text->gameObject().SetActive(!hell);
    if (careerSeasonImage.size() != hellSeasonImage.size())
        engine::Log::Error("ModeSelection: the two campaigns' decorations differ in number; the extra ones stay as they are.");
    // The shorter list sets the limit: with 3 and 5 entries, pairs 0 to 2 are switched and the
    // last two objects are left alone.
    const size_t n = std::min(careerSeasonImage.size(), hellSeasonImage.size());
    for (size_t k = 0; k < n; ++k) {
        if (hellSeasonImage[k]) hellSeasonImage[k]->SetActive(hell);
        if (careerSeasonImage[k]) careerSeasonImage[k]->SetActive(!hell);
    }
}

void ModeSelection::PlaceLabels(float y) {
    // Without the star row under it the number sits in the middle of its button.
    if (!levelGrid) return;
    // Caps the loop so that entries after the first 50 are not moved: of 55 buttons, 0 to 49 are
    // placed; of 20, all are.
    const size_t n = std::min(levelGrid->levelButtons.size(), static_cast<size_t>(kLevelButtons));
    for (size_t i = 0; i < n; ++i) {
        const auto& button = levelGrid->levelButtons[i];
        // The label is found by position, as the button's first child, so reordering the children
        // would move something else.
        if (!button || button->transform().childCount() == 0) continue;
        if (auto* label = button->transform().GetChild(0)->gameObject().GetComponent<engine::RectTransform>())
            label->anchoredPosition = {0.0f, y};
    }
}

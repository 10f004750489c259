#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

#include <functional>
#include <vector>

namespace engine {
class GameObject;
class Image;
class Text;
}
class LevelGrid;
class SeasonManager;

// The menu's mode switch: one season panel serves both campaigns, so switching repaints it — the
// star totals and the page decorations of the campaign, the level numbers' place on their buttons
// and the grid from that campaign's progress — and hands the mode to the level scene. The rush
// mode leaves the menu for the rush map chosen before.
class ModeSelection : public engine::Behaviour {
public:
    // The values of the mode, shared by the whole game (the level scene reads the number).
    enum CurrentGameMode { Season = 0, HellSeason = 1, Rush = 2 };

    std::vector<engine::Ref<engine::Image>> StarImageSeason;  ///< star icons of the season pages
    std::vector<engine::Ref<engine::Text>> SeasonStarText;    ///< star totals of the season pages
    // Decorations of each campaign, index by index the same place (page titles, banners).
    std::vector<engine::Ref<engine::GameObject>> careerSeasonImage, hellSeasonImage;
    engine::Ref<LevelGrid> levelGrid;
    engine::Ref<SeasonManager> seasonManager;
    // The car on show, handed to a rush map; empty: the stored selection.
    std::function<int()> selectedCarIndex;

    static constexpr float kSeasonLabelY = 6.0f;  ///< canvas units the number sits above the stars
    static constexpr int kLevelButtons = 50;      ///< the grid's first entries; the bonus buttons follow

    void ChangeMode(int GameModeIndex);

private:
    void ShowCampaign(bool hell);
    void PlaceLabels(float y);
};

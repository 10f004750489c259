#pragma once

#include "game/progression/BonusModes.h"
#include "game/progression/HellSeason.h"
#include "game/progression/Season.h"

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"

#include <functional>
#include <vector>

namespace engine {
class GameObject;
class Image;
class Slider;
class Text;
}

// The season campaign of the menu scene: which seasons are open (stars and a car of the class
// together), the pages' progress texts, the overall star progress and the one-time unlock
// animation of each page. It is rebuilt from the store at every menu start and holds nothing of
// its own that outlives the scene.
//
// The hell campaign's operations plug into `hell` (until they do, a recalculation logs that it
// skipped them); the bonus-mode records are evaluated here.
class SeasonManager : public engine::Behaviour {
public:
    using Season = ::Season;
    using HellSeason = ::HellSeason;
    using BonusModes = ::BonusModes;

    // The hell campaign's part of the recalculations (Parts owned by the modes work).
    struct HellOperations {
        std::function<void()> hellModeUnlock;     ///< runs when "HellOpen" is 1
        std::function<void()> hellProgress;       ///< recount and show the finished hell levels
        std::function<void(int)> checkSeasonHell; ///< a hell page is shown
    };

    static engine::Ref<SeasonManager> instance;

    std::vector<Season> seasons;  ///< exactly five, index 0 = season 1
    std::vector<BonusModes> bonusModes;
    std::vector<HellSeason> hellSeasons;
    bool isHellSeasonOpened = false;
    int calculatedHellProgress = 0;   ///< percent
    int userTotalHellLevelCount = 0;
    engine::Ref<engine::Slider> progressHellSlider;
    engine::Ref<engine::Text> progressHellText, totalLvlText, hellModeLockedText;
    engine::Ref<engine::Image> hellModeLockedImage;
    float closeTime = 2.5f;  ///< s, from the start of the unlock animation to the lock screen's hiding
    int userTotalStarCount = 0;
    int totalSeasonStarCount = 0;
    int calculatedProgress = 0;  ///< percent, 0 … 100, truncated
    engine::Ref<engine::Slider> progressSlider;
    engine::Ref<engine::Text> progressText, totalStarText;
    engine::Ref<engine::GameObject> GameModesPanel, SeasonPanel;
    std::vector<engine::Ref<engine::GameObject>> hellUnlockPanels, normalUnlockPanels;
    HellOperations hell;

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    void CalculateAgain();
    void CheckNormalSeasonIsOpened();
    // A season page (0 … 4) is shown: an opened page loses its lock, with the animation the first
    // time. Other values do nothing.
    void CheckSeason(int SeasonID);
    void CheckSeasonHell(int SeasonID);
    void OpenNormalUnlockPanels();
    void OpenHellUnlockPanels();
    engine::Routine CloseLockScreen(engine::Ref<engine::GameObject> screen);

private:
    void FullRecalculation();
    void OpenSeasonAt(Season& season, int starCount) const;
    void ShowProgress();

    bool registered_ = false;
};

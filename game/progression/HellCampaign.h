#pragma once

#include "game/progression/HellSeason.h"

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

#include <functional>
#include <string>
#include <vector>

class SeasonManager;

// The hell campaign's side of the season manager: the one-time unlock of hell mode, the opening
// of the hell seasons (the previous hell season finished and a car of the class owned), the
// finished-level count on the hell mode button and the unlock animation of each hell page. It sits
// beside the season manager and plugs itself into the manager's hell hooks when it wakes, so the
// manager's recalculations run it.
//
// Everything it knows comes from the store at each call; nothing of its own outlives the scene.
class HellCampaign : public engine::Behaviour {
public:
    static constexpr int kHellLevels = 50;

    engine::Ref<SeasonManager> seasonManager;
    // The menu's part of the hell button, which this module cannot reach itself: switch the menu
    // to a mode (the mode switch), and show the hell page the player last saw (the page selector).
    std::function<void(int mode)> changeMode;
    std::function<void()> openHellPages;

    void Awake() override;
    void OnDestroy() override;

    void HellModeUnlock();
    // The hell mode button: a closed hell mode only logs; an open one turns the season panel into
    // the hell campaign's and shows the last hell page.
    void OpenHellModeButton();
    void CheckHellSeasonIsOpened();
    void CalculateForHellSeason();
    // A hell page (1 … 4) is shown: an opened page loses its lock, with the animation the first
    // time; a closed one shows its lock, still. Other values do nothing.
    void CheckSeasonHell(int SeasonID);
    // Recount the finished hell levels and show them on the hell mode button.
    void HellProgress();

    // The opening rule over every hell season: class condition for all, finish condition for the
    // second to the fifth (the first keeps its authored state). `translate` gives the page's
    // "finish the previous season" words.
    static void EvaluateHellSeasons(std::vector<HellSeason>& hellSeasons, const std::vector<std::string>& boughtClasses,
                                    const std::vector<std::string>& wonClasses,
                                    const std::function<std::string(const std::string&)>& translate);
    static int FinishedHellLevels();

private:
    bool plugged_ = false;
};

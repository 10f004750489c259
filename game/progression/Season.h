#pragma once

#include "game/data/CarClass.h"

#include "engine/core/Ref.h"

#include <array>
#include <string>
#include <vector>

namespace engine {
class GameObject;
class Image;
class Text;
}

// One season of the campaign: its authored requirements, the widgets of its page, and what the
// last evaluation found. The evaluation only ever opens a season and only ever shows check marks:
// the authored state of the widgets is the start state.
class Season {
public:
    using ReqCarClass = CarClass;

    std::string seasonName;                   ///< localization key, quoted by the wrong-class popup
    int requirementStarToUnlock = 0;          ///< stars
    engine::Ref<engine::GameObject> lockedScreen;
    bool isOpened = false;
    bool isAnimationPlayed = false;           ///< authored; read by nothing
    engine::Ref<engine::Text> seasonStarText;
    engine::Ref<engine::Text> requireStarText;
    engine::Ref<engine::Text> requireCarClassText;
    engine::Ref<engine::Image> carDoneImage;
    engine::Ref<engine::Image> starDoneImage;
    engine::Ref<engine::GameObject> GarageButton;
    ReqCarClass reqCarClass = ReqCarClass::E;
    int maxStar = 30;                         ///< stars
    int seasonOneCount = 0, seasonTwoCount = 0, seasonThreeCount = 0, seasonFourCount = 0, seasonFiveCount = 0;
    int calculatedReqStar = 0;                ///< stars still missing (negative: more than enough)
    bool carMainList = false;
    bool carRewardedList = false;
    bool carYes = false;

    static constexpr int kLevelsPerSeason = 10;

    // The two conditions against the player's star total and class lists ("A" … "E" of bought
    // and of won cars).
    void OpenSeason(int starCount, const std::vector<std::string>& boughtClasses,
                    const std::vector<std::string>& wonClasses);
    // Sums the stored stars of the season at `index` (0 … 4) and writes the page's texts.
    void WriteValues(int index);

    // The star sum of season `index`, as the last WriteValues left it.
    int count(int index) const;

private:
    std::array<int*, 5> counts();
};

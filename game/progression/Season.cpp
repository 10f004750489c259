/*
 * Evaluates one campaign season against the player's stars and car classes, and fills its page.
 * OpenSeason sets the flags, the missing stars and the check marks; WriteValues sums the stored
 * level scores and writes the texts. WriteValues prints calculatedReqStar as OpenSeason left it,
 * so OpenSeason has to run first for the requirement text to be current.
 */
#include "game/progression/Season.h"

#include "game/data/Keys.h"
#include "game/data/Prefs.h"
#include "game/services/languageManager.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

#include <algorithm>

namespace {

bool Contains(const std::vector<std::string>& list, const std::string& letter) {
    return std::find(list.begin(), list.end(), letter) != list.end();
}

void Show(const engine::Ref<engine::GameObject>& object, bool active) {
    if (object) object->SetActive(active);
}

void Check(const engine::Ref<engine::Image>& image) {
    if (image) image->colour.a = 1.0f;
}

std::string Translate(const std::string& key) {
    const auto words = languageManager::Instance();
    return words ? words->Translate(key) : key;
}

}  // namespace

void Season::OpenSeason(int starCount, const std::vector<std::string>& boughtClasses,
                        const std::vector<std::string>& wonClasses) {
    // With 20 stars required, a player with 14 gets 6 and one with 25 gets -5; WriteValues treats
    // anything above 0 as still missing.
    calculatedReqStar = requirementStarToUnlock - starCount;
    const std::string letter = ToString(reqCarClass);
    carMainList = Contains(boughtClasses, letter);
    carRewardedList = Contains(wonClasses, letter);
    carYes = carMainList || carRewardedList;
    if (starCount < requirementStarToUnlock) {
        if (carYes) Check(carDoneImage);
        Show(GarageButton, !carYes);
        return;
    }
    Check(starDoneImage);
    // This method does not set it back to false, so a later call with fewer stars leaves an opened
    // season open.
    if (carYes) isOpened = true;
    Show(GarageButton, !carYes);
}

std::array<int*, 5> Season::counts() {
    return {&seasonOneCount, &seasonTwoCount, &seasonThreeCount, &seasonFourCount, &seasonFiveCount};
}

int Season::count(int index) const {
    switch (index) {
    case 0: return seasonOneCount;
    case 1: return seasonTwoCount;
    case 2: return seasonThreeCount;
    case 3: return seasonFourCount;
    case 4: return seasonFiveCount;
    }
    return 0;
}

void Season::WriteValues(int index) {
    auto all = counts();
    // All counters are cleared first, so at most the one for index is non-zero afterwards; an
    // index out of range leaves them all 0 and the texts untouched.
    for (int* c : all) *c = 0;
    if (index < 0 || index >= static_cast<int>(all.size())) return;
    int sum = 0;
    // Level numbers start at 1, so index 2 covers levels 21 to 30.
    for (int n = index * kLevelsPerSeason + 1; n <= (index + 1) * kLevelsPerSeason; ++n)
        sum += Prefs::Get(Keys::LevelScore(n));
    *all[static_cast<size_t>(index)] = sum;
    if (seasonStarText) seasonStarText->text = std::to_string(sum) + "/" + std::to_string(maxStar);
    if (index == 0) return;  // the first season is always open: no requirement to show
    if (requireStarText) {
        if (calculatedReqStar > 0) {
            std::string text = Translate("Collect");
            const std::string number = std::to_string(calculatedReqStar);
            // Resuming after the inserted number keeps the search off text already replaced; a
            // translation may hold STAR several times or not at all.
            for (size_t at = text.find("STAR"); at != std::string::npos; at = text.find("STAR", at + number.size()))
                text.replace(at, 4, number);
            requireStarText->text = text;
        } else {
            requireStarText->text = Translate("Collected");
        }
    }
    if (requireCarClassText) requireCarClassText->text = ToString(reqCarClass) + " " + Translate("Class");
}

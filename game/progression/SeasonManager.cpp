/*
 * Works out which seasons are open from the stored star total and the player's owned car classes,
 * then refreshes the progress display. FullRecalculation is the main path, run by Start and
 * CalculateAgain: it opens the seasons, sums their stars, evaluates the bonus modes and updates
 * the texts and bar, calling the hell hooks where they are set. CheckSeason acts when a page is
 * shown and uses a stored mark to play each unlock once.
 */
#include "game/progression/SeasonManager.h"

#include "game/data/DataManager.h"
#include "game/data/Keys.h"
#include "game/data/Prefs.h"
#include "game/progression/UnlockAnimation.h"
#include "game/services/languageManager.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"

#include <algorithm>

engine::Ref<SeasonManager> SeasonManager::instance;

namespace {

void Show(const engine::Ref<engine::GameObject>& object, bool active) {
    if (object) object->SetActive(active);
}

const std::vector<std::string>& NoClasses() {
    static const std::vector<std::string> none;
    return none;
}

}  // namespace

void SeasonManager::Awake() {
    instance = engine::Ref<SeasonManager>(this);
    registered_ = true;
}

void SeasonManager::OnDestroy() {
    // A manager that has since been replaced in Awake must not clear its successor's registration.
    if (registered_ && instance.get() == this) instance = {};
}

void SeasonManager::Start() {
    FullRecalculation();
    // Checked after the recalculation, whose hell hooks may run first; without a language manager
    // the raw key is shown.
    if (!isHellSeasonOpened && hellModeLockedText) {
        const auto words = languageManager::Instance();
        hellModeLockedText->text = words ? words->Translate("HellLock") : std::string("HellLock");
    }
}

void SeasonManager::CalculateAgain() { FullRecalculation(); }

void SeasonManager::OpenSeasonAt(Season& season, int starCount) const {
    // Without the profile owner no class is known to be owned: seasons stay as authored.
    if (DataManager::instance) {
        const PlayerData& player = DataManager::instance->playerData;
        season.OpenSeason(starCount, player.userOwnedCarClasses, player.userOwnedCarClassesFromReward);
    } else {
        season.OpenSeason(starCount, NoClasses(), NoClasses());
    }
}

void SeasonManager::FullRecalculation() {
    // A wrong count is only logged; the loops below go by the actual size.
    if (seasons.size() != 5)
        engine::Log::Error("SeasonManager: " + std::to_string(seasons.size()) + " seasons wired, five expected.");
    userTotalStarCount = Prefs::Get(Keys::TotalStarCount);
    totalSeasonStarCount = 0;
    for (size_t i = 0; i < seasons.size(); ++i) {
        OpenSeasonAt(seasons[i], userTotalStarCount);
        seasons[i].WriteValues(static_cast<int>(i));
        totalSeasonStarCount += seasons[i].maxStar;
    }
    if (Prefs::Get(Keys::HellOpen) == 1) {
        if (hell.hellModeUnlock) hell.hellModeUnlock();
        else engine::Log::Info("SeasonManager: the hell-mode unlock is not built yet; nothing done.");
    }
    // The argument goes up in tens: 10 for the first record, 30 for the third.
    for (size_t i = 0; i < bonusModes.size(); ++i) bonusModes[i].CheckBonusLevel(10 * static_cast<int>(i + 1));
    ShowProgress();
    if (hell.hellProgress) hell.hellProgress();
    else engine::Log::Info("SeasonManager: the hell progress is not built yet; nothing done.");
}

void SeasonManager::ShowProgress() {
    if (totalStarText) totalStarText->text = std::to_string(userTotalStarCount) + "/" + std::to_string(totalSeasonStarCount);
    // Integer percent, truncated; a store that claims more stars than exist still reads 100.
    calculatedProgress = totalSeasonStarCount > 0 ? userTotalStarCount * 100 / totalSeasonStarCount : 0;
    // With 47 of 150 stars, 4700 / 150 gives 31; 160 of 150 gives 106 and is cut to 100.
    calculatedProgress = std::clamp(calculatedProgress, 0, 100);
    if (progressText) progressText->text = "%" + std::to_string(calculatedProgress);
    if (progressSlider) {
        progressSlider->SetMinValue(0.0f);
        progressSlider->SetMaxValue(100.0f);
        progressSlider->SetValue(static_cast<float>(calculatedProgress));
    }
}

// Reopens the seasons from a freshly read star total without touching the bonus modes, the hell
// hooks or the progress display. The sum restarts at zero so that repeated calls do not add up.
void SeasonManager::CheckNormalSeasonIsOpened() {
    const int stars = Prefs::Get(Keys::TotalStarCount);
    totalSeasonStarCount = 0;
    for (size_t i = 0; i < seasons.size(); ++i) {
        OpenSeasonAt(seasons[i], stars);
        seasons[i].WriteValues(static_cast<int>(i));
        totalSeasonStarCount += seasons[i].maxStar;
    }
}

void SeasonManager::CheckSeason(int SeasonID) {
    // Page 0 returns here as well, so its lock screen is left alone; with three seasons wired, 3
    // and 4 are refused.
    if (SeasonID < 1 || SeasonID > 4 || SeasonID >= static_cast<int>(seasons.size())) return;
    Season& season = seasons[static_cast<size_t>(SeasonID)];
    if (!season.isOpened) return;
    const IntKey played = Keys::SeasonAnim(SeasonID);
    if (Prefs::Get(played) != 0) {
        Show(season.lockedScreen, false);
        return;
    }
    if (season.lockedScreen) {
        if (auto* animation = season.lockedScreen->GetComponent<UnlockAnimation>()) animation->SetEnabled(true);
    }
    // Marked before the wait ends, so leaving the menu mid-animation does not replay it; the next
    // visit hides the screen at once.
    Prefs::Set(played, 1);
    StartCoroutine(CloseLockScreen(season.lockedScreen));
    Prefs::Set(Keys::LastSeason, SeasonID);
}

void SeasonManager::CheckSeasonHell(int SeasonID) {
    if (hell.checkSeasonHell) hell.checkSeasonHell(SeasonID);
    else engine::Log::Info("SeasonManager: the hell pages are not built yet; nothing done.");
}

void SeasonManager::OpenNormalUnlockPanels() {
    for (const auto& panel : normalUnlockPanels) Show(panel, true);
    for (const auto& panel : hellUnlockPanels) Show(panel, false);
}

void SeasonManager::OpenHellUnlockPanels() {
    for (const auto& panel : normalUnlockPanels) Show(panel, false);
    for (const auto& panel : hellUnlockPanels) Show(panel, true);
}

// The screen reference is taken by value because the coroutine runs on after CheckSeason has
// returned.
engine::Routine SeasonManager::CloseLockScreen(engine::Ref<engine::GameObject> screen) {
    co_await engine::WaitForSeconds{closeTime};
    Show(screen, false);
}

/*
 * Decides from the stored level results and the player's car classes which hell seasons are open,
 * and writes the outcome into the season manager's records and widgets. Awake plugs the unlock,
 * progress and page checks into the manager's hooks, and OnDestroy takes them out again. The
 * evaluation sets isOpened from the second record on and CheckSeasonHell reads it, so an
 * evaluation has to run before a page is shown. The one-time animations are guarded by store keys
 * written as soon as the animation is switched on.
 */
#include "game/progression/HellCampaign.h"

#include "game/data/DataManager.h"
#include "game/data/Keys.h"
#include "game/data/Prefs.h"
#include "game/progression/SeasonManager.h"
#include "game/progression/UnlockAnimation.h"
#include "game/services/languageManager.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"

#include <algorithm>

namespace {

void Show(const engine::Ref<engine::GameObject>& object, bool active) {
    if (object) object->SetActive(active);
}

void SetAlpha(const engine::Ref<engine::Image>& image, float alpha) {
    if (image) image->colour.a = alpha;
}

void Animate(const engine::Ref<engine::GameObject>& object, bool on) {
    if (!object) return;
    if (auto* animation = object->GetComponent<UnlockAnimation>()) animation->SetEnabled(on);
}

std::string Translate(const std::string& key) {
    const auto words = languageManager::Instance();
    return words ? words->Translate(key) : key;
}

bool Holds(const std::vector<std::string>& classes, const std::string& letter) {
    return std::find(classes.begin(), classes.end(), letter) != classes.end();
}

}  // namespace

void HellCampaign::Awake() {
    if (!seasonManager) seasonManager = engine::Ref<SeasonManager>(gameObject().GetComponent<SeasonManager>());
    if (!seasonManager) {
        engine::Log::Error("HellCampaign: no season manager to serve; the hell campaign stays closed.");
        return;
    }
    seasonManager->hell.hellModeUnlock = [this] { HellModeUnlock(); };
    seasonManager->hell.hellProgress = [this] { HellProgress(); };
    seasonManager->hell.checkSeasonHell = [this](int page) { CheckSeasonHell(page); };
    plugged_ = true;
}

void HellCampaign::OnDestroy() {
    // The manager may outlive this component within the frame; its hooks must not call a dead one.
    if (plugged_ && seasonManager) seasonManager->hell = {};
}

void HellCampaign::HellModeUnlock() {
    if (!seasonManager) return;
    SeasonManager& m = *seasonManager;
    // The animation is looked up on the lock image's parent; without an image or a parent
    // lockGroup stays empty and Animate does nothing.
    engine::Ref<engine::GameObject> lockGroup;
    if (m.hellModeLockedImage && m.hellModeLockedImage->transform().parent())
        lockGroup = engine::Ref<engine::GameObject>(&m.hellModeLockedImage->transform().parent()->gameObject());
    if (Prefs::Get(Keys::HMUnlockAnim) != 0) {
        if (m.hellModeLockedText) m.hellModeLockedText->text.clear();
        if (m.hellModeLockedImage) m.hellModeLockedImage->gameObject().SetActive(false);
        Animate(lockGroup, false);
        if (m.totalLvlText) m.totalLvlText->gameObject().SetActive(true);
        if (m.progressHellSlider) m.progressHellSlider->gameObject().SetActive(true);
    } else {
        // The first start after the unlock shows the lock breaking; the count appears from the
        // next start on, so the two do not fight for the button.
        Animate(lockGroup, true);
        // Writing the key as soon as the animation is switched on makes it a one-time event: later
        // calls find 1 and take the branch above.
        Prefs::Set(Keys::HMUnlockAnim, 1);
        Prefs::Set(Keys::IsHellTut, 1);
    }
    // OpenHellModeButton refuses to open the panel until this is set, so both branches must reach
    // it.
    m.isHellSeasonOpened = true;
}

void HellCampaign::OpenHellModeButton() {
    if (!seasonManager || !seasonManager->isHellSeasonOpened) {
        engine::Log::Info("hell season is not opened yet!");
        return;
    }
    Show(seasonManager->GameModesPanel, false);
    Show(seasonManager->SeasonPanel, true);
    if (changeMode) changeMode(1);
    else engine::Log::Info("HellCampaign: no mode switch wired; the panel keeps its mode.");
    // The page check reads isOpened, so the seasons are evaluated before the pages are opened.
    CheckHellSeasonIsOpened();
    if (openHellPages) openHellPages();
}

// Unlike Season::OpenSeason this can also withdraw: from the second season on, isOpened follows
// the store and the class lists at each call, so a season closes again when its class is no longer
// held.
void HellCampaign::EvaluateHellSeasons(std::vector<HellSeason>& hellSeasons, const std::vector<std::string>& boughtClasses,
                                       const std::vector<std::string>& wonClasses,
                                       const std::function<std::string(const std::string&)>& translate) {
    for (HellSeason& season : hellSeasons) {
        const std::string letter = ToString(season.reqCarClass);
        season.isCarsOpened = Holds(boughtClasses, letter) || Holds(wonClasses, letter);
        SetAlpha(season.carDoneImage, season.isCarsOpened ? 1.0f : 0.0f);
    }
    // Bounds the loop by both the record list and the five seasons: three records give 2, and an
    // empty list gives -1, so the loop does not run.
    const int last = std::min(4, static_cast<int>(hellSeasons.size()) - 1);
    for (int k = 1; k <= last; ++k) {
        HellSeason& season = hellSeasons[static_cast<size_t>(k)];
        // The grid plays hell levels in order, so the previous season's last level stands for all ten.
        season.isOpened = Prefs::Get(Keys::HellModeLevel(10 * k)) == 1 && season.isCarsOpened;
        // The finish mark and the text look at all ten levels of the previous season: for k = 2
        // these are 11 to 20, while opening reads only level 20.
        bool allFinished = true;
        for (int level = 10 * (k - 1) + 1; level <= 10 * k; ++level)
            allFinished = allFinished && Prefs::Get(Keys::HellModeLevel(level)) == 1;
        if (!allFinished) {
            // The key counts seasons from 1, so the record at index 2, the third season, asks for
            // FinishS2, the season before it.
            if (season.requireText) season.requireText->text = translate("FinishS" + std::to_string(k));
            SetAlpha(season.starDoneImage, 0.0f);
        } else {
            // Without this the page's finish mark could never be seen ticked.
            SetAlpha(season.starDoneImage, 1.0f);
        }
    }
}

void HellCampaign::CheckHellSeasonIsOpened() {
    if (!seasonManager) return;
    static const std::vector<std::string> none;
    // Without a DataManager both class lists are empty, so the class condition fails everywhere
    // and seasons two to five come out closed.
    const PlayerData* player = DataManager::instance ? &DataManager::instance->playerData : nullptr;
    // Each record's evaluation covers the whole list; one pass per record gives the same result.
    for (size_t i = 0; i < seasonManager->hellSeasons.size(); ++i)
        EvaluateHellSeasons(seasonManager->hellSeasons, player ? player->userOwnedCarClasses : none,
                            player ? player->userOwnedCarClassesFromReward : none, Translate);
}

int HellCampaign::FinishedHellLevels() {
    int finished = 0;
    for (int n = 1; n <= kHellLevels; ++n) finished += Prefs::Get(Keys::HellModeLevel(n)) == 1 ? 1 : 0;
    return finished;
}

void HellCampaign::HellProgress() {
    if (!seasonManager) return;
    SeasonManager& m = *seasonManager;
    if (m.hellSeasons.size() != 5)
        engine::Log::Error("HellCampaign: " + std::to_string(m.hellSeasons.size()) + " hell seasons wired, five expected.");
    m.userTotalHellLevelCount = FinishedHellLevels();
    CheckHellSeasonIsOpened();
    // Multiplying first keeps the integer division useful: 7 finished levels give 700 / 50 = 14,
    // where 7 / 50 would already be 0.
    m.calculatedHellProgress = m.userTotalHellLevelCount * 100 / kHellLevels;
    if (m.progressHellSlider) {
        m.progressHellSlider->SetMinValue(0.0f);
        m.progressHellSlider->SetMaxValue(100.0f);
        m.progressHellSlider->SetValue(static_cast<float>(m.calculatedHellProgress));
    }
    if (m.progressHellText) m.progressHellText->text = "%" + std::to_string(m.calculatedHellProgress);
    if (m.totalLvlText) m.totalLvlText->text = std::to_string(m.userTotalHellLevelCount) + "/50";
}

void HellCampaign::CalculateForHellSeason() {
    if (!seasonManager) return;
    if (Prefs::Get(Keys::HellOpen) == 1) HellModeUnlock();
    // The record at index 0 is checked against level 10, the one at index 1 against level 20, and
    // so on.
    for (size_t i = 0; i < seasonManager->bonusModes.size(); ++i)
        seasonManager->bonusModes[i].CheckBonusLevel(10 * static_cast<int>(i + 1));
    HellProgress();
}

void HellCampaign::CheckSeasonHell(int SeasonID) {
    if (!seasonManager || SeasonID < 1 || SeasonID > 4) return;
    // An ID within 1 to 4 can still lie past the end of a short list: with three records, ID 3
    // stops here.
    if (SeasonID >= static_cast<int>(seasonManager->hellSeasons.size())) return;
    HellSeason& season = seasonManager->hellSeasons[static_cast<size_t>(SeasonID)];
    if (!season.isOpened) {
        Show(season.lockedScreen, true);
        Animate(season.lockedScreen, false);
        return;
    }
    // Each page has its own played key, so the lock breaks once per season; on later visits to an
    // opened page it is simply hidden.
    const IntKey played = Keys::SeasonAnimHell(SeasonID);
    if (Prefs::Get(played) != 0) {
        Show(season.lockedScreen, false);
        return;
    }
    Animate(season.lockedScreen, true);
    Prefs::Set(played, 1);
    StartCoroutine(seasonManager->CloseLockScreen(season.lockedScreen));
    Prefs::Set(Keys::LastHellSeason, SeasonID);
}

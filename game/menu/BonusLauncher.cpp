/*
 * Connects stored bonus unlocks to the mode panel's buttons and to the scene load. Both public
 * methods choose the campaign through Mode and do nothing outside season and hell. Painting reads
 * the season bonus keys, while launching tests a separate key named after the scene, so a lit
 * button alone does not start a level.
 */
#include "game/menu/BonusLauncher.h"

#include "game/data/Keys.h"
#include "game/data/Prefs.h"
#include "game/level/MenuReturnFlags.h"
#include "game/services/AsyncLoad.h"

#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace {

constexpr const char* kLoadingScene = "Loading";

}  // namespace

int BonusLauncher::Mode() const { return gameModes ? gameModes() : 0; }

void BonusLauncher::CheckIsBonusModeOpened() {
    const int mode = Mode();
    if (mode != 0 && mode != 1) return;
    const std::string suffix = mode == 1 ? "Hell" : "";
    for (std::size_t k = 0; k < kCount; ++k) {
        // In hell, "seasonOneBonusValue" is read as "seasonOneBonusValueHell". Only the value 1
        // counts as unlocked.
        seasonBonusValues[k] = Prefs::Get(IntKey(std::string(kBonusValueKeys[k]) + suffix));
        engine::Button* button = seasonBonusButtons[k].get();
        if (seasonBonusValues[k] != 1) {
            // Season one's lock is the one a hell visit shows over a button the season campaign lit.
            if (mode == 1 && k == 0 && bonusLockImages[0]) bonusLockImages[0]->SetActive(true);
            // Locked seasons are skipped without resetting their button, which keeps its current
            // look.
            continue;
        }
        if (bonusLockImages[k]) bonusLockImages[k]->SetActive(false);
        if (!button) continue;
        button->interactable = true;
        button->colors.normalColor = bonusPlayedColor;
        button->colors.highlightedColor = bonusPlayedColor;
        engine::Transform& t = button->transform();
        if (t.childCount() > 0)
            if (auto* label = t.GetChild(0)->gameObject().GetComponent<engine::Text>()) label->colour.a = kPlayedLabelAlpha;
    }
}

void BonusLauncher::StartBonusLevel(const std::string& BonusLevel) {
    const int mode = Mode();
    if (mode != 0 && mode != 1) return;
    const std::string name = mode == 1 ? BonusLevel + "Hell" : BonusLevel;
    // For "_levelBus" this reads "_levelBus" in the season campaign and "_levelBusHell" in hell.
    if (Prefs::Get(IntKey(name)) != 1) return;  // not earned in this campaign: the press is ignored
    MenuReturnFlags::isBonus = true;
    // The scene is the same in both campaigns; only the stored name tells them apart.
    AsyncLoad::levelName = BonusLevel;
    engine::SceneManager::LoadScene(kLoadingScene);
    Prefs::Set(Keys::SelectedCar, selectedCarIndex ? selectedCarIndex() : Prefs::Get(Keys::SelectedCar));
    Prefs::Set(Keys::LastBonusName, name);
    // A scene outside the bonus list leaves the stored level as it was.
    if (const int index = BonusScenes::IndexOf(BonusLevel); index >= 0) Prefs::Set(Keys::SelectedLevel, index);
}

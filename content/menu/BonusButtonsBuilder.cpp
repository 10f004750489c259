/*
 * Builds the row of bonus buttons and connects it in both directions. Presses go out through the
 * BonusLauncher added to the menu's own object, and the menu start comes in through
 * `parts.checkIsBonusModeOpened`. The launcher gets the game mode and the chosen car through
 * callbacks, so it reads them at the moment of use and not at build time. Button, lock, label and
 * level are matched by index.
 */
#include "content/menu/BonusButtonsBuilder.h"

#include "content/menu/MenuKit.h"
#include "content/menu/SeasonPanelBuilder.h"
#include "game/data/Keys.h"
#include "game/data/Prefs.h"
#include "game/menu/BonusLauncher.h"
#include "game/menu/LevelGrid.h"
#include "game/menu/MenuManagement.h"

#include "engine/core/GameObject.h"
#include "engine/render/Color.h"
#include "engine/render/Palette.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

#include <string>

using engine::Palette;
using engine::Ref;

namespace {

// kButtonNames, kLockNames and kLabels are read with the same index as
// BonusLauncher::kBonusLevels, so their entries must stay in the same order, and each list needs
// at least BonusLauncher::kCount of them.
constexpr const char* kButtonNames[] = {"seasonOneBonusButton", "seasonTwoBonusButton", "seasonThreeBonusButton",
                                        "seasonFourBonusButton", "seasonFiveBonusButton"};
constexpr const char* kLockNames[] = {"bonusOneLockImage", "bonusTwoLockImage", "bonusThreeLockImage",
                                      "bonusFourLockImage", "bonusFiveLockImage"};
const MenuKit::Words kLabels[] = {
    {"OTOBÜS", "BUS", "АВТОБУС", "ÔNIBUS"},
    {"RÖMORK", "TRAILER", "ПРИЦЕП", "REBOQUE"},
    {"KAMYON", "TRUCK", "ГРУЗОВИК", "CAMINHÃO"},
    {"OTOBÜS 2", "BUS 2", "АВТОБУС 2", "ÔNIBUS 2"},
    {"RÖMORK 2", "TRAILER 2", "ПРИЦЕП 2", "REBOQUE 2"},
};
constexpr glm::vec2 kButtonSize{250.0f, 110.0f};  // canvas units

}  // namespace

BonusLauncher& BonusButtonsBuilder::Build(MenuKit& kit, engine::GameObject& modesPanel, MenuManagement& menu,
                                          const Ref<LevelGrid>& grid) {
    auto* launcher = menu.gameObject().AddComponent<BonusLauncher>();
    launcher->bonusPlayedColor = engine::Color::Rgb(0x5FE08C);
    launcher->gameModes = [grid] { return grid ? grid->gameModes : 0; };
    MenuManagement* m = &menu;
    // The menu's own callback decides when it is set; otherwise the saved car index is read from
    // the preferences.
    launcher->selectedCarIndex = [m]() -> int {
        return m->parts.selectedCarIndex ? m->parts.selectedCarIndex() : Prefs::Get(Keys::SelectedCar);
    };

    engine::GameObject& row = MenuKit::Box(modesPanel, "bonusButtons", {0.5f, 0.13f}, {1500.0f, 170.0f}).gameObject();
    kit.Label(row, "bonusButtonsTitle", {0.5f, 0.95f}, {800.0f, 40.0f}, {"BONUS", "BONUS", "БОНУС", "BÔNUS"},
              MenuKit::kSmallSize, Palette::textMuted);
    for (int k = 0; k < BonusLauncher::kCount; ++k) {
        const std::string level = BonusLauncher::kBonusLevels[static_cast<std::size_t>(k)];
        // The anchors run 0.1, 0.3, 0.5, 0.7, 0.9: 300 units apart on the 1500-unit row, for
        // buttons 250 wide.
        engine::GameObject& object =
            MenuKit::Box(row, kButtonNames[k], {0.1f + 0.2f * static_cast<float>(k), 0.4f}, kButtonSize).gameObject();
        // Mid grey, so the tints read: dimmed while locked, green once unlocked.
        MenuKit::Fill(object, engine::Color::Rgb(0x7E8AA0));
        auto* button = object.AddComponent<engine::Button>();
        // Locked until its season is finished: the menu start lets it be pressed.
        button->interactable = false;
        kit.Label(object, std::string(kButtonNames[k]) + "Label", {0.5f, 0.5f}, kButtonSize, kLabels[k],
                  MenuKit::kBodySize, Palette::text);
        button->onClick.AddListener([launcher, level] { launcher->StartBonusLevel(level); });
        engine::GameObject& lock = MenuKit::Layer(object, kLockNames[k], true);
        // The veil covers the button but takes no touch, so the button's `interactable` decides
        // whether a press counts, not the lock picture.
        MenuKit::Fill(lock, engine::Color::WithAlpha(engine::Color::black, 0.55f)).raycastTarget = false;
        SeasonPanelBuilder::AddPadlock(lock, std::string(kLockNames[k]) + "Padlock", {0.9f, 0.78f}, 40.0f,
                                       Palette::textMuted);
        launcher->seasonBonusButtons[static_cast<std::size_t>(k)] = Ref<engine::Button>(button);
        launcher->bonusLockImages[static_cast<std::size_t>(k)] = Ref<engine::GameObject>(&lock);
    }
    const Ref<BonusLauncher> plugged(launcher);
    // The callback stays with the menu after this function returns, so it holds a Ref and does
    // nothing once the launcher is gone.
    menu.parts.checkIsBonusModeOpened = [plugged] {
        if (plugged) plugged->CheckIsBonusModeOpened();
    };
    return *launcher;
}

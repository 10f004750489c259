/*
 * Brings the hell campaign into the career menu: it adds the mode switch and the campaign
 * controller to the panel's controllers object, then gives the hell card a lock and a progress
 * row. Mode changes travel through callbacks that link the menu, the switch and the campaign. The
 * season manager receives references to the lock's disc and words and to the progress widgets, and
 * the card's button is rewired last. The season panel and the hell pages must be built before,
 * because their results are the input here.
 */
#include "content/menu/HellModeCardBuilder.h"

#include "content/menu/MenuKit.h"
#include "game/data/Keys.h"
#include "game/data/Prefs.h"
#include "game/menu/MenuManagement.h"
#include "game/menu/ModeSelection.h"
#include "game/menu/stageChange.h"
#include "game/progression/HellCampaign.h"
#include "game/progression/SeasonManager.h"
#include "game/progression/UnlockAnimation.h"

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Color.h"
#include "engine/render/Palette.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"

using engine::Palette;
using engine::Ref;

namespace {

// Makes a display-only progress bar: the slider sizes the stretched Fill child, and interactable
// is off so the player cannot drag it. Half the height as corner radius gives round ends, 10 for a
// height of 20.
engine::Slider& Bar(engine::GameObject& parent, const std::string& name, glm::vec2 anchor, glm::vec2 size) {
    engine::RectTransform& rt = MenuKit::Box(parent, name, anchor, size);
    MenuKit::Fill(rt.gameObject(), MenuKit::kControl, size.y * 0.5f).raycastTarget = false;
    engine::RectTransform& fill = rt.CreateChild("Fill");
    fill.Stretch();
    MenuKit::Fill(fill.gameObject(), Palette::negative, size.y * 0.5f).raycastTarget = false;
    auto* bar = rt.gameObject().AddComponent<engine::Slider>();
    bar->fillRect = Ref<engine::RectTransform>(&fill);
    bar->interactable = false;
    return *bar;
}

}  // namespace

void HellModeCardBuilder::Build(MenuKit& kit, MenuManagement& menu, const SeasonPanelBuilder::Built& panel,
                                const HellPagesBuilder::Built& pages) {
    (void)kit;
    // Without the controllers object or the season manager there is nothing to attach to, and the
    // card keeps its earlier listeners.
    if (!panel.controllers || !panel.seasons) return;
    SeasonManager& manager = *panel.seasons;

    auto& modes = *panel.controllers->AddComponent<ModeSelection>();
    modes.levelGrid = panel.grid;
    modes.seasonManager = panel.seasons;
    modes.careerSeasonImage = pages.career;
    modes.hellSeasonImage = pages.hell;
    modes.SeasonStarText = pages.starTexts;
    MenuManagement* m = &menu;
    // Resolved at each call: the menu's own hook answers if one is plugged in by then, otherwise
    // the saved index does.
    modes.selectedCarIndex = [m]() -> int {
        return m->parts.selectedCarIndex ? m->parts.selectedCarIndex() : Prefs::Get(Keys::SelectedCarIndex);
    };
    ModeSelection* switcher = &modes;
    menu.parts.changeMode = [switcher](int mode) { switcher->ChangeMode(mode); };

    auto& hell = *panel.controllers->AddComponent<HellCampaign>();
    hell.seasonManager = panel.seasons;
    hell.changeMode = [m](int mode) { m->ChangeMode(mode); };
    const Ref<stageChange> stage = panel.stage;
    // Holds its own Ref, so a missing stage turns the call into nothing.
    hell.openHellPages = [stage] {
        if (stage) stage->OpenHell();
    };

    if (!menu.impossibleButton) return;
    engine::GameObject& card = menu.impossibleButton->gameObject();
    // The lock sits over the card's badge; its group fades with the unlock animation.
    engine::GameObject& lock = MenuKit::Box(card, "hellLock", {0.5f, 0.5f}, {480.0f, 520.0f}).gameObject();
    // Lets presses through the lock to the card's button, which also has to react while locked.
    lock.AddComponent<engine::CanvasGroup>()->blocksRaycasts = false;
    lock.AddComponent<engine::Animator>();
    lock.AddComponent<UnlockAnimation>()->SetEnabled(false);
    engine::GameObject& padlock = MenuKit::Box(lock, "padlock", {0.5f, 0.68f}, {170.0f, 170.0f}).gameObject();
    engine::Image& disc = MenuKit::Fill(padlock, engine::Color::Rgb(0x2A1418), 85.0f);
    disc.raycastTarget = false;
    SeasonPanelBuilder::AddPadlock(padlock, "icon", {0.5f, 0.5f}, 110.0f, Palette::negative);
    manager.hellModeLockedImage = Ref<engine::Image>(&disc);
    engine::Text& words = MenuKit::Value(lock, "hellModeLockedText", {0.5f, 0.07f}, {440.0f, 60.0f}, MenuKit::kSmallSize,
                                         Palette::accent);
    words.raycastTarget = false;
    manager.hellModeLockedText = Ref<engine::Text>(&words);

    // The count of finished hell levels, shown from the start after the unlock on.
    // One row under the card's line: the count, the bar, the percent.
    engine::Slider& bar = Bar(card, "progressHellSlider", {0.5f, 0.07f}, {220.0f, 20.0f});
    // Hides the percent as well, since it is a child of the bar; the count is the card's child and
    // needs its own SetActive below.
    bar.gameObject().SetActive(false);
    manager.progressHellSlider = Ref<engine::Slider>(&bar);
    engine::Text& percent = MenuKit::Value(bar.gameObject(), "progressHellText", {1.0f, 0.5f}, {100.0f, 40.0f}, 26,
                                           Palette::textMuted);
    percent.rectTransform().anchoredPosition = {60.0f, 0.0f};
    manager.progressHellText = Ref<engine::Text>(&percent);
    engine::Text& total = MenuKit::Value(card, "totalLvlText", {0.5f, 0.07f}, {110.0f, 40.0f}, 28, Palette::text);
    // With centred pivots the row runs count -230 to -120, bar -110 to 110, percent 120 to 220,
    // which leaves 10 between neighbours.
    total.rectTransform().anchoredPosition = {-175.0f, 0.0f};
    total.gameObject().SetActive(false);
    manager.totalLvlText = Ref<engine::Text>(&total);

    // The card opened an empty hell screen before there was a hell campaign; it now turns the
    // career screen's season panel into the hell campaign's, and only once hell mode is open.
    menu.impossibleButton->onClick.RemoveAllListeners();
    HellCampaign* campaign = &hell;
    const Ref<SeasonManager> seasons = panel.seasons;
    // The season state is read at the press, not here. The career screen is shown only if hell
    // mode is open, and before the campaign is called; the campaign gets its call in both cases.
    // It is captured as a plain pointer, so the controllers object must live as long as the
    // button.
    menu.impossibleButton->onClick.AddListener([m, campaign, seasons] {
        if (seasons && seasons->isHellSeasonOpened && m->CarrierPanel) m->CarrierPanel->SetActive(true);
        campaign->OpenHellModeButton();
    });
}

/*
 * Assembles the menu on one canvas by running the panel builders in a fixed order, then hands
 * their results to the controllers. Later steps use handles that earlier ones returned or left in
 * `menu`, so a builder cannot move ahead of the step that supplies its input. The order also sets
 * what covers what: the backdrop comes first, the popups follow the wheel, and the two fade covers
 * come last. Once the screens exist, the back key's lists are filled, the click sounds are
 * attached and the season panel is activated.
 */
#include "content/menu/MenuInterface.h"

#include "content/menu/BonusButtonsBuilder.h"
#include "content/menu/CosmeticShopsBuilder.h"
#include "content/menu/EulaPanelBuilder.h"
#include "content/menu/HellModeCardBuilder.h"
#include "content/menu/HellPagesBuilder.h"
#include "content/menu/LicenseCardBuilder.h"
#include "content/menu/LuckyWheelPanel.h"
#include "content/menu/MainMenuPanelBuilder.h"
#include "content/menu/MenuKit.h"
#include "content/menu/MenuPopupsBuilder.h"
#include "content/menu/MenuSoundsBuilder.h"
#include "content/menu/ModePanelsBuilder.h"
#include "content/menu/RateUsPanelBuilder.h"
#include "content/menu/RushPanelBuilder.h"
#include "content/menu/SeasonPanelBuilder.h"
#include "content/menu/SettingsPanelBuilder.h"
#include "content/menu/ShowroomBuilder.h"
#include "content/menu/TutorialPanelsBuilder.h"
#include "game/menu/BackButtonManager.h"
#include "game/menu/CarShowroom.h"
#include "game/menu/MenuManagement.h"
#include "game/services/GameSettings.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Color.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

using engine::Ref;

namespace {

// A black full-screen cover whose group the menu fades; it never catches a finger.
engine::CanvasGroup& Cover(engine::GameObject& canvas, const char* name, float alpha) {
    engine::GameObject& cover = MenuKit::Layer(canvas, name, true);
    MenuKit::Fill(cover, engine::Color::black, 0.0f).raycastTarget = false;
    auto* group = cover.AddComponent<engine::CanvasGroup>();
    // The alpha only changes what is seen: with raycasts blocked neither by the image nor by the
    // group, even a fully black cover lets taps through.
    group->alpha = alpha;
    group->blocksRaycasts = false;
    group->interactable = false;
    return *group;
}

}  // namespace

void MenuInterface::Build(engine::Scene& scene, MenuManagement& menu, GameSettings& settings, BackButtonManager& back,
                          RateUsPrompt& rateUs, languageManager& words) {
    engine::GameObject* canvasObject = engine::GameObject::Create("Canvas", &scene);
    canvasObject->AddComponent<engine::Canvas>();
    canvasObject->AddComponent<engine::CanvasScaler>();
    engine::RectTransform::Of(*canvasObject);
    engine::GameObject& canvas = *canvasObject;
    // The kit lives on this stack frame, so a click handler must not hold a reference to it after
    // Build returns.
    MenuKit kit(&words);

    engine::GameObject& backdrop = MenuKit::Layer(canvas, "backdrop", true);
    MenuKit::Fill(backdrop, MenuKit::kBackdrop, 0.0f).raycastTarget = false;
    // The backdrop covers the 3D showroom on the screens that do not show the car.

    engine::GameObject& main = MainMenuPanelBuilder::Build(kit, canvas, menu);
    ModePanelsBuilder::Built modes = ModePanelsBuilder::Build(kit, canvas, menu);
    RushPanelBuilder::Build(kit, modes, menu);
    // `menu.SeasonPanel` is dereferenced here, and the garage and mode panels below, so these
    // handles must be set by the time their lines run.
    const SeasonPanelBuilder::Built seasonPanel = SeasonPanelBuilder::Build(kit, scene, *menu.SeasonPanel, menu);
    // The hell pages are built first, because their result is an argument of the card's builder.
    HellModeCardBuilder::Build(kit, menu, seasonPanel, HellPagesBuilder::Build(kit, seasonPanel, menu));
    BonusButtonsBuilder::Build(kit, *menu.GameModesPanel, menu, seasonPanel.grid);
    const Ref<CarShowroom> showroom =
        ShowroomBuilder::Build(kit, scene, {backdrop, main, *menu.GaragePanel}, menu, seasonPanel.grid);
    // The showroom handle may be empty; the garage then goes without cosmetic shops and the rest
    // of the menu is still built.
    if (showroom) CosmeticShopsBuilder::Build(kit, *menu.GaragePanel, *showroom, menu.parts);
    SettingsPanelBuilder::Built settingsPanel = SettingsPanelBuilder::Build(kit, canvas, settings, menu);
    // Both handlers below capture this handle by value, since they run long after the locals here
    // are gone.
    const Ref<engine::GameObject> settingsRef = settingsPanel.panel;
    engine::Button& open = MenuKit::IconButton(main, "settingsButton", {1.0f, 1.0f}, 100.0f, "\u2699", [settingsRef] {
        if (settingsRef) settingsRef->SetActive(true);
    });
    // The anchor is the top right corner and the box hangs from it, so the 100-unit button spans
    // 48 to 148 units from the right edge.
    open.GetComponent<engine::RectTransform>()->anchoredPosition = {-48.0f, -50.0f};
    // The name lives in the settings, so the badge that shows it opens them too.
    if (engine::Transform* badge = main.transform().Find("playerBadge"))
        badge->gameObject().AddComponent<engine::Button>()->onClick.AddListener([settingsRef] {
            if (settingsRef) settingsRef->SetActive(true);
        });
    // Under the popups: the timer-fail popup opens over the wheel.
    const LuckyWheelPanel::Built wheel = LuckyWheelPanel::Build(kit, scene, canvas, main, menu, back, showroom);
    MenuPopupsBuilder::Built popups = MenuPopupsBuilder::Build(kit, canvas, menu);
    SeasonPanelBuilder::AddCarPickButton(kit, menu, seasonPanel);
    LicenseCardBuilder::AddToMenu(canvas, main, kit, menu);
    RateUsPanelBuilder::Built rateUsCard = RateUsPanelBuilder::Build(kit, canvas, rateUs);
    TutorialPanelsBuilder::Build(kit, canvas, menu, back, seasonPanel.stage, seasonPanel.grid, words);
    EulaPanelBuilder::Build(kit, canvas, menu);

    // The first cover starts clear and the second fully black, so the menu stays hidden until
    // `menuFadePanel` has its alpha lowered.
    menu.fadeGroup = Ref<engine::CanvasGroup>(&Cover(canvas, "fadeGroup", 0.0f));
    menu.menuFadePanel = Ref<engine::CanvasGroup>(&Cover(canvas, "menuFadePanel", 1.0f));

    // The back key tries the popups first, then settings, then the screens from the deepest out.
    back.panelsWithBackButton.push_back(rateUsCard.card);
    // The two lists run in parallel: a panel and its button must share an index, so push to both
    // or to neither.
    back.backButtons.push_back(rateUsCard.notNow);
    for (size_t i = 0; i < popups.popups.size(); ++i) {
        back.panelsWithBackButton.push_back(popups.popups[i]);
        back.backButtons.push_back(popups.closeButtons[i]);
    }
    // The wheel comes after the popups because the timer-fail popup can lie over it and has to
    // close first.
    LuckyWheelPanel::AddBackEntries(wheel, back);
    back.panelsWithBackButton.push_back(settingsPanel.panel);
    back.backButtons.push_back(settingsPanel.backButton);
    for (size_t i = 0; i < modes.panels.size(); ++i) {
        back.panelsWithBackButton.push_back(modes.panels[i]);
        back.backButtons.push_back(modes.backButtons[i]);
    }
    back.carrierPanel = menu.CarrierPanel;
    back.seasonPanel = menu.SeasonPanel;
    // A copy, so the rate-us card gets a chime without being added to the builder's own popup
    // list.
    std::vector<Ref<engine::GameObject>> chimed = popups.popups;
    chimed.push_back(rateUsCard.card);
    // This step collects the buttons found under the canvas, inactive ones included, so a button
    // created after it would get no click sound.
    MenuSoundsBuilder::Build(scene, canvas, settings, seasonPanel.grid, chimed);
    // Runs last, when the sounds step has already hooked the grid's `addErrorButton`.
    SeasonPanelBuilder::Activate(seasonPanel);
}

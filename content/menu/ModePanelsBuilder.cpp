/*
 * Builds the full-screen panels behind the main menu and wires the clicks that move between them.
 * Screen makes a panel with its title and back button and records both in Built; Build hands the
 * panels to MenuManagement and fills the mode screen with cards. Navigation is done by lambdas
 * that hide one panel and show others through Show. MenuManagement must already hold its
 * MainMenuPanel and playButton, and must outlive the career screen's back button, which keeps a
 * raw pointer to it.
 */
#include "content/menu/ModePanelsBuilder.h"

#include "content/menu/MenuKit.h"
#include "game/menu/MenuManagement.h"

#include "engine/core/GameObject.h"
#include "engine/render/Palette.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

#include <functional>

using engine::Palette;
using engine::Ref;

namespace {

using Object = Ref<engine::GameObject>;

// An empty ref is skipped, so a navigation lambda can run its whole list even when one of its
// panels is absent.
void Show(const Object& object, bool active) {
    if (object) object->SetActive(active);
}

// A full screen with a title and a round back button in the top-left corner.
engine::GameObject& Screen(MenuKit& kit, engine::GameObject& parent, const std::string& name,
                           const MenuKit::Words& title, std::function<void()> back, ModePanelsBuilder::Built& built) {
    engine::GameObject& screen = MenuKit::Layer(parent, name, false);
    kit.Label(screen, "title", {0.5f, 0.9f}, {1200.0f, 100.0f}, title, MenuKit::kTitleSize, Palette::text);
    engine::Button& backButton = MenuKit::IconButton(screen, "backButton", {0.0f, 1.0f}, 110.0f, "\u25C0", std::move(back));
    // Measured from the top-left corner the button is anchored to: 48 units right and, as y grows
    // upwards, 40 units down.
    backButton.GetComponent<engine::RectTransform>()->anchoredPosition = {48.0f, -40.0f};
    built.panels.emplace_back(&screen);
    built.backButtons.emplace_back(&backButton);
    return screen;
}

// One of the mode choices: a tall card with a title and a line under it.
engine::Button& ModeCard(MenuKit& kit, engine::GameObject& parent, const std::string& name, float x,
                         const std::string& glyph, const MenuKit::Words& title, const MenuKit::Words& line,
                         const glm::vec4& colour, std::function<void()> click) {
    // The cards' x anchors are 0.3 of the parent's width apart, so 480-unit cards stay clear of
    // each other while the parent is wider than 480 / 0.3 = 1600 units.
    engine::GameObject& card = MenuKit::Box(parent, name, {x, 0.47f}, {480.0f, 520.0f}).gameObject();
    MenuKit::Fill(card, MenuKit::kCard, 32.0f);
    auto* button = card.AddComponent<engine::Button>();
    button->onClick.AddListener(std::move(click));
    // The stripe stays inside the rounded corners.
    MenuKit::Fill(MenuKit::Box(card, "stripe", {0.5f, 1.0f}, {400.0f, 14.0f}, {0.0f, -18.0f}).gameObject(), colour, 7.0f)
        .raycastTarget = false;
    // The radius of 75 is half the 150-unit side, which makes the badge a disc. Its raycast target
    // is off so that it does not take the pointer from the card's button.
    engine::GameObject& badge = MenuKit::Box(card, "badge", {0.5f, 0.68f}, {150.0f, 150.0f}).gameObject();
    MenuKit::Fill(badge, colour, 75.0f).raycastTarget = false;
    MenuKit::Value(badge, "glyph", {0.5f, 0.5f}, {150.0f, 150.0f}, 84, Palette::text).text = glyph;
    kit.Label(card, "title", {0.5f, 0.38f}, {440.0f, 80.0f}, title, 52, Palette::text);
    engine::Text& words = kit.Label(card, "line", {0.5f, 0.2f}, {400.0f, 100.0f}, line, MenuKit::kSmallSize,
                                    Palette::textMuted);
    words.bold = false;
    return *button;
}

}  // namespace

ModePanelsBuilder::Built ModePanelsBuilder::Build(MenuKit& kit, engine::GameObject& canvas, MenuManagement& menu) {
    Built built;
    MenuManagement* m = &menu;
    const Object main = menu.MainMenuPanel;

    // Priority for the back key: the deepest screens first.
    engine::GameObject& garage = Screen(kit, canvas, "GaragePanel", {"GARAJ", "GARAGE", "ГАРАЖ", "GARAGEM"}, {}, built);
    // The back function is left empty because the target, the mode screen, is created last; the
    // real listener is added further down. The title words run Turkish, English, Russian,
    // Portuguese.
    engine::GameObject& rush = Screen(kit, canvas, "RushPanel", {"ACELE", "RUSH", "СПЕШКА", "CORRIDA"}, {}, built);
    engine::GameObject& hell = Screen(kit, canvas, "HellSeasonPanel",
                                      {"İMKANSIZ SEZONLAR", "HELL SEASONS", "АДСКИЕ СЕЗОНЫ", "TEMPORADAS INFERNAIS"},
                                      {}, built);
    // The only screen here that goes back through MenuManagement instead of a plain panel swap.
    // Its button is therefore complete already, and index 3 gets no listener below.
    engine::GameObject& carrier =
        Screen(kit, canvas, "CarrierPanel", {"KARİYER", "CAREER", "КАРЬЕРА", "CARREIRA"}, [m] { m->GoBackFromSelectPanel(); },
               built);
    // A child of the career screen, so it can be seen only while both are active. It has no back
    // button and is not listed in Built.
    engine::GameObject& season = MenuKit::Layer(carrier, "SeasonPanel", false);
    engine::GameObject& modes =
        Screen(kit, canvas, "GameModesPanel", {"MOD SEÇ", "CHOOSE A MODE", "ВЫБЕРИ РЕЖИМ", "ESCOLHA UM MODO"}, {}, built);
    menu.GaragePanel = Object(&garage);
    menu.CarrierPanel = Object(&carrier);
    menu.SeasonPanel = Object(&season);
    menu.GameModesPanel = Object(&modes);

    const Object garageRef(&garage), rushRef(&rush), hellRef(&hell), carrierRef(&carrier), seasonRef(&season),
        modesRef(&modes);
    // The refs are captured by value because the returned lambda runs on a click, long after this
    // call and its arguments are gone.
    auto backToModes = [modesRef](const Object& from) {
        return [modesRef, from] {
            Show(from, false);
            Show(modesRef, true);
        };
    };
    // The indexes follow the order of the Screen calls: 0 garage, 1 rush, 2 hell, 3 career, 4
    // modes. Adding or moving a screen shifts them, and these listeners must be renumbered with
    // it.
    built.backButtons[0]->onClick.AddListener([garageRef, main] {
        Show(garageRef, false);
        Show(main, true);
    });
    built.backButtons[1]->onClick.AddListener(backToModes(rushRef));
    built.backButtons[2]->onClick.AddListener(backToModes(hellRef));
    built.backButtons[4]->onClick.AddListener([modesRef, main] {
        Show(modesRef, false);
        Show(main, true);
    });

    // Makes a click handler that hides one panel and then shows a list in order. For the career
    // card it hides the modes, then shows the career screen and the season panel inside it.
    auto open = [](const Object& from, std::vector<Object> to) {
        return [from, to] {
            Show(from, false);
            for (const Object& o : to) Show(o, true);
        };
    };
    // The card is kept in MenuManagement because SeasonPanelBuilder later adds a second listener
    // to it, which prepares the season grid; this one only swaps the panels.
    menu.carrierButton = Ref<engine::Button>(&ModeCard(
        kit, modes, "carrierButton", 0.2f, "\u2605", {"KARİYER", "CAREER", "КАРЬЕРА", "CARREIRA"},
        {"5 sezon, 50 park", "Five seasons, fifty spots", "5 сезонов, 50 парковок", "5 temporadas, 50 vagas"},
        Palette::positive, open(modesRef, {carrierRef, seasonRef})));
    menu.impossibleButton = Ref<engine::Button>(&ModeCard(
        kit, modes, "impossibleButton", 0.5f, "\u25F7", {"İMKANSIZ", "HELL", "АД", "INFERNO"},
        {"Aynı parklar, geri sayımla", "The same spots against the clock", "Те же парковки на время",
         "As mesmas vagas contra o relógio"},
        Palette::negative, open(modesRef, {hellRef})));
    menu.rushModeButton = Ref<engine::Button>(&ModeCard(
        kit, modes, "rushModeButton", 0.8f, "\u26A1", {"ACELE", "RUSH", "СПЕШКА", "CORRIDA"},
        {"Süre bitene kadar park et", "Park until the time runs out", "Паркуйся, пока есть время",
         "Estacione até o tempo acabar"},
        Palette::arrowBlue, open(modesRef, {rushRef})));
    // The main panel's buttons open the first screens.
    menu.playButton->onClick.AddListener(open(main, {modesRef}));
    // Without a child of this name the garage simply gets no entry from the main panel. If the
    // child exists, it must carry a Button.
    if (auto* garageButton = main->transform().Find("garageButton"))
        garageButton->gameObject().GetComponent<engine::Button>()->onClick.AddListener(open(main, {garageRef}));
    return built;
}

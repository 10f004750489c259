/*
 * Fills the rush screen with a best-run line, four vehicle cards and a popup for a missing
 * licence. RushBoard and RushLauncher are added to the panel itself, then given refs to the texts,
 * buttons and badges as these are made. A card click goes to the launcher with that card's mode.
 * One refresh function rewrites the scores and checks the licences; it is shared by the menu's
 * parts and the rush card's click. ModePanelsBuilder must run first, since it makes both the panel
 * and that rush card.
 */
#include "content/menu/RushPanelBuilder.h"

#include "content/menu/MenuKit.h"
#include "game/data/Keys.h"
#include "game/data/Prefs.h"
#include "game/menu/MenuManagement.h"
#include "game/menu/RushBoard.h"
#include "game/menu/RushLauncher.h"

#include "engine/core/GameObject.h"
#include "engine/render/Palette.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

using engine::Palette;
using engine::Ref;

namespace {

// The four cards sit 0.22 of the panel's width apart, so at 380 units wide they do not overlap
// while the panel is wider than 380 / 0.22, about 1727 units.
constexpr float kCardWidth = 380.0f;   // canvas units
constexpr float kCardHeight = 520.0f;  // canvas units

// Carries raw pointers out of VehicleCard just long enough for Build to turn them into Refs on the
// launcher and the board. The objects themselves belong to the panel's tree.
struct Card {
    engine::Button* button = nullptr;
    engine::GameObject* licence = nullptr;
    engine::Text* score = nullptr;
    engine::Text* parks = nullptr;
};

// One vehicle's card: its glyph, name, best score and park count, and the licence badge.
Card VehicleCard(MenuKit& kit, engine::GameObject& panel, const std::string& name, float x, const std::string& glyph,
                 const MenuKit::Words& title, const glm::vec4& colour, std::function<void()> click) {
    Card out;
    engine::GameObject& card = MenuKit::Box(panel, name, {x, 0.44f}, {kCardWidth, kCardHeight}).gameObject();
    MenuKit::Fill(card, MenuKit::kCard, 32.0f);
    out.button = card.AddComponent<engine::Button>();
    out.button->onClick.AddListener(std::move(click));
    engine::GameObject& badge = MenuKit::Box(card, "badge", {0.5f, 0.78f}, {140.0f, 140.0f}).gameObject();
    MenuKit::Fill(badge, colour, 70.0f).raycastTarget = false;
    MenuKit::Value(badge, "glyph", {0.5f, 0.5f}, {140.0f, 140.0f}, 76, Palette::text).text = glyph;
    kit.Label(card, "title", {0.5f, 0.58f}, {360.0f, 70.0f}, title, 48, Palette::text);

    kit.Label(card, "scoreCaption", {0.3f, 0.42f}, {170.0f, 40.0f}, {"EN İYİ", "BEST", "РЕКОРД", "RECORDE"},
              MenuKit::kSmallSize, Palette::textMuted);
    // The number is left unset here; Build passes this text and the park count to the board.
    out.score = &MenuKit::Value(card, "score", {0.3f, 0.33f}, {170.0f, 60.0f}, 44, Palette::star);
    kit.Label(card, "parksCaption", {0.7f, 0.42f}, {170.0f, 40.0f}, {"PARK", "PARKS", "ПАРКОВКИ", "VAGAS"},
              MenuKit::kSmallSize, Palette::textMuted);
    out.parks = &MenuKit::Value(card, "parks", {0.7f, 0.33f}, {170.0f, 60.0f}, 44, Palette::text);

    // Under the licence badge, so a map without its licence says so.
    engine::GameObject& missing = MenuKit::Box(card, name + "NoLicence", {0.5f, 0.12f}, {300.0f, 64.0f}).gameObject();
    MenuKit::Fill(missing, Palette::locked, 32.0f).raycastTarget = false;
    kit.Label(missing, "caption", {0.5f, 0.5f}, {300.0f, 64.0f},
              {"EHLİYET YOK", "NO LICENCE", "НЕТ ПРАВ", "SEM CARTEIRA"}, MenuKit::kSmallSize, Palette::text);
    // Same anchor and size as the missing-licence badge and created after it, so it covers that
    // one when active. Showing or hiding this single object switches between the two messages.
    out.licence = &MenuKit::Box(card, name + "Licence", {0.5f, 0.12f}, {300.0f, 64.0f}).gameObject();
    MenuKit::Fill(*out.licence, Palette::positive, 32.0f).raycastTarget = false;
    kit.Label(*out.licence, "caption", {0.5f, 0.5f}, {300.0f, 64.0f},
              {"EHLİYET \u2713", "LICENCE \u2713", "ПРАВА \u2713", "CARTEIRA \u2713"}, MenuKit::kSmallSize, Palette::text);
    // Starts hidden, so a card reads as having no licence until the launcher has checked.
    out.licence->SetActive(false);
    return out;
}

}  // namespace

void RushPanelBuilder::Build(MenuKit& kit, const ModePanelsBuilder::Built& modes, MenuManagement& menu) {
    engine::GameObject* panel = nullptr;
    // The screen is found by the name ModePanelsBuilder gave it, so renaming it there has to be
    // matched here.
    for (const auto& screen : modes.panels)
        if (screen && screen->name == "RushPanel") panel = screen.get();
    // Leaving here also leaves the menu's writeRushHighScores part and the rush card's click as
    // they were.
    if (!panel) return;

    auto* board = panel->AddComponent<RushBoard>();
    auto* launcher = panel->AddComponent<RushLauncher>();
    MenuManagement* m = &menu;
    launcher->rushModePanel = Ref<engine::GameObject>(panel);
    launcher->changeMode = [m](int mode) { m->ChangeMode(mode); };
    // Decided on every call and not now, so a selectedCarIndex part that is set after this builder
    // still takes effect. Until one is set, the saved car from Prefs is used.
    launcher->selectedCarIndex = [m] {
        return m->parts.selectedCarIndex ? m->parts.selectedCarIndex() : Prefs::Get(Keys::SelectedCar);
    };

    engine::GameObject& best = MenuKit::Box(*panel, "bestRun", {0.5f, 0.8f}, {700.0f, 70.0f}).gameObject();
    MenuKit::Fill(best, MenuKit::kControl, 35.0f).raycastTarget = false;
    kit.Label(best, "caption", {0.38f, 0.5f}, {420.0f, 60.0f},
              {"EN ÇOK PARK", "MOST SPOTS IN A RUN", "БОЛЬШЕ ВСЕГО ПАРКОВОК", "MAIS VAGAS NUMA CORRIDA"},
              MenuKit::kSmallSize, Palette::textMuted);
    board->RushBestHighScore = Ref<engine::Text>(&MenuKit::Value(best, "RushBestHighScore", {0.82f, 0.5f}, {160.0f, 60.0f}, 44, Palette::star));

    // A raw pointer is enough for the card clicks: the launcher is a component of the panel and
    // the cards are its children.
    RushLauncher* l = launcher;
    // A function that makes functions: pick(RushLauncher::Bus) returns a click handler with that
    // mode stored in it, so the four cards share one piece of code.
    auto pick = [l](int mode) { return [l, mode] { l->SelectRushModeCar(mode); }; };
    const Card bus = VehicleCard(kit, *panel, "busModeButton", 0.17f, "B", {"OTOBÜS", "BUS", "АВТОБУС", "ÔNIBUS"},
                                 Palette::arrowBlue, pick(RushLauncher::Bus));
    const Card truck = VehicleCard(kit, *panel, "truckModeButton", 0.39f, "T", {"KAMYON", "TRUCK", "ГРУЗОВИК", "CAMINHÃO"},
                                   Palette::obstacleOrange, pick(RushLauncher::Truck));
    const Card trailer = VehicleCard(kit, *panel, "trailerModeButton", 0.61f, "TR", {"RÖMORK", "TRAILER", "ПРИЦЕП", "REBOQUE"},
                                     Palette::positive, pick(RushLauncher::Trailer));
    const Card car = VehicleCard(kit, *panel, "carModeButton", 0.83f, "C", {"ARABA", "CAR", "МАШИНА", "CARRO"},
                                 Palette::accent, pick(RushLauncher::Car));
    launcher->busModeButton = Ref<engine::Button>(bus.button);
    launcher->truckModeButton = Ref<engine::Button>(truck.button);
    launcher->trailerModeButton = Ref<engine::Button>(trailer.button);
    launcher->carModeButton = Ref<engine::Button>(car.button);
    // Despite their names, these fields take the green licence badge and not a padlock: the object
    // is active when the licence is there.
    launcher->busModeLockedImage = Ref<engine::GameObject>(bus.licence);
    launcher->truckModeLockedImage = Ref<engine::GameObject>(truck.licence);
    launcher->trailerModeLockedImage = Ref<engine::GameObject>(trailer.licence);
    launcher->carModeLockedImage = Ref<engine::GameObject>(car.licence);
    // The board's field names do not follow one pattern, so match them by vehicle: the first of
    // each pair is the best score, the second the park count.
    board->highScoreBusText = Ref<engine::Text>(bus.score);
    board->highParkSpotBusText = Ref<engine::Text>(bus.parks);
    board->highScoreTruckText = Ref<engine::Text>(truck.score);
    board->hightParkSpotTruckText = Ref<engine::Text>(truck.parks);
    board->highScoreTrailerText = Ref<engine::Text>(trailer.score);
    board->hightScoreParkSpotTrailerText = Ref<engine::Text>(trailer.parks);
    board->highScoreCarText = Ref<engine::Text>(car.score);
    board->hightScoreParkSpotCarText = Ref<engine::Text>(car.parks);

    // Popup returns the whole popup and hands its body text back through this pointer, which lets
    // the launcher write the message later.
    engine::Text* body = nullptr;
    engine::GameObject& popup = kit.Popup(*panel, "rushFailPopup", {"EHLİYET GEREKLİ", "LICENCE NEEDED", "НУЖНЫ ПРАВА", "CARTEIRA NECESSÁRIA"},
                                          {"", "", "", ""}, &body);
    launcher->rushFailPopup = Ref<engine::GameObject>(&popup);
    launcher->rushFailText = Ref<engine::Text>(body);

    const Ref<RushBoard> boardRef(board);
    const Ref<RushLauncher> launcherRef(launcher);
    // Holds checked Refs and not raw pointers, because a copy is stored in the menu's parts,
    // outside the panel that owns both components.
    auto refresh = [boardRef, launcherRef] {
        if (boardRef) boardRef->WriteRushHighScores();
        if (launcherRef) launcherRef->CheckIfRushModeOpened();
    };
    menu.parts.writeRushHighScores = refresh;
    // Runs in addition to the listener that opens the screen, so the numbers and badges are read
    // again on each opening.
    if (menu.rushModeButton) menu.rushModeButton->onClick.AddListener(refresh);
}

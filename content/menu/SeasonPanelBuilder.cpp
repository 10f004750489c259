/*
 * Builds the career's season panel: sliding pages of ten level buttons and a bonus button, locks
 * over the later seasons, a star progress header and the arrows. SeasonManager and LevelGrid sit
 * on a root object, stageChange on the strip of pages, and the widgets are stored in them as they
 * are made. The season table must be loaded before the pages, because these write their refs into
 * its entries. Both objects stay inactive until Activate is called. AddCarPickButton needs the
 * grid from Build and the menu's car popup.
 */
#include "content/menu/SeasonPanelBuilder.h"

#include "content/menu/MenuKit.h"
#include "game/menu/LevelGrid.h"
#include "game/menu/MenuManagement.h"
#include "game/menu/stageChange.h"
#include "game/progression/SeasonCatalogue.h"
#include "game/progression/SeasonManager.h"
#include "game/progression/UnlockAnimation.h"

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/TextAnchor.h"
#include "engine/core/Transform.h"
#include "engine/render/Color.h"
#include "engine/render/Palette.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"

#include <array>
#include <string>

using engine::Palette;
using engine::Ref;

namespace {

// The window is 40 units wider than a page, so its edge lies 420 from the centre. A page 850 away
// begins at 850 - 400 = 450, which keeps it 30 units out of sight.
constexpr float kPageWidth = 800.0f;   ///< canvas units; pages stand 850 apart
constexpr float kPageHeight = 660.0f;
constexpr float kCell = 128.0f;        ///< level button size
constexpr float kCellGap = 24.0f;
// Indexed by season from 0. The words become part of the bonus buttons' and locks' names and of
// the bonusModes entries, so one change alters all of them together.
constexpr std::array<const char*, 5> kWordNumbers{"One", "Two", "Three", "Four", "Five"};

// A corner radius of half the size turns the square into a disc. The image is returned so that
// callers can move it or change its colour.
engine::Image& Dot(engine::GameObject& parent, const std::string& name, glm::vec2 anchor, float size,
                   const glm::vec4& colour) {
    engine::Image& image = MenuKit::Fill(MenuKit::Box(parent, name, anchor, {size, size}).gameObject(), colour, size * 0.5f);
    image.raycastTarget = false;
    return image;
}

engine::Text& Glyph(engine::GameObject& parent, const std::string& name, glm::vec2 anchor, float size,
                    const std::string& glyph, int fontSize, const glm::vec4& colour) {
    engine::Text& text = MenuKit::Value(parent, name, anchor, {size, size}, fontSize, colour);
    text.text = glyph;
    text.raycastTarget = false;
    return text;
}

// A padlock drawn from two shapes: the shackle an arch glyph, the body a rounded block.
engine::GameObject& Padlock(engine::GameObject& parent, const std::string& name, glm::vec2 anchor, float size,
                            const glm::vec4& colour) {
    // All parts scale with size. At 70 the shackle's box is 49 units with font size 43 (43.4 cut
    // to an int), and the body is 43.4 by 32.2.
    engine::GameObject& lock = MenuKit::Box(parent, name, anchor, {size, size}).gameObject();
    engine::Text& shackle = Glyph(lock, "shackle", {0.5f, 0.68f}, size * 0.7f, "\u2229", static_cast<int>(size * 0.62f), colour);
    shackle.bold = true;
    MenuKit::Fill(MenuKit::Box(lock, "body", {0.5f, 0.3f}, {size * 0.62f, size * 0.46f}).gameObject(), colour, size * 0.08f)
        .raycastTarget = false;
    return lock;
}

// A level button: child 0 its number, child 1 its three star places, "BolumLock" its padlock.
engine::Button& LevelButton(engine::GameObject& page, int level, glm::vec2 position, LevelGrid& grid) {
    // Object names count from 0 while levels count from 1: level 24 is "levelButtons23".
    engine::GameObject& cell =
        MenuKit::Box(page, "levelButtons" + std::to_string(level - 1), {0.5f, 0.5f}, {kCell, kCell}, position).gameObject();
    engine::Image& face = MenuKit::Fill(cell, engine::Color::white, 26.0f);
    auto* button = cell.AddComponent<engine::Button>();
    button->targetGraphic = Ref<engine::Graphic>(&face);
    MenuKit::Value(cell, "number", {0.5f, 0.6f}, {kCell, 70.0f}, 54, Palette::text).text = std::to_string(level);
    engine::GameObject& stars = MenuKit::Box(cell, "stars", {0.5f, 0.0f}, {kCell, 36.0f}, {0.0f, 6.0f}).gameObject();
    for (int s = 0; s < 3; ++s) {
        // The places stand at 0.25, 0.5 and 0.75 of the 128-unit cell, so their centres are 32
        // units apart and the 32-unit discs just touch. The dark star mark is a separate child, so
        // a new disc colour leaves it as it is.
        engine::Image& place = Dot(stars, "star" + std::to_string(s), {0.25f + 0.25f * static_cast<float>(s), 0.5f}, 32.0f,
                                   Palette::locked);
        Glyph(place.gameObject(), "mark", {0.5f, 0.5f}, 32.0f, "\u2605", 24, engine::Color::Rgb(0x1B2331));
    }
    Padlock(cell, "BolumLock", {0.5f, 0.58f}, 70.0f, Palette::textMuted).SetActive(false);
    LevelGrid* g = &grid;
    // The grid is captured as a raw pointer and must outlive the button. The level is copied, so
    // the handler does not depend on the loop that made the button.
    button->onClick.AddListener([g, level] { g->OnLevelButton(level); });
    return *button;
}

// The lock over a later season's page: what is still missing, and the garage shortcut.
void LockScreen(MenuKit& kit, engine::GameObject& page, Season& season, MenuManagement& menu) {
    // Build calls this after the level and bonus buttons are on the page, so the screen becomes a
    // later sibling and lies over them.
    engine::GameObject& screen = MenuKit::Layer(page, "lockedScreen", true);
    MenuKit::Fill(screen, engine::Color::WithAlpha(MenuKit::kBackdrop, 0.94f), 30.0f);
    screen.AddComponent<engine::CanvasGroup>();
    screen.AddComponent<engine::Animator>();
    // Disabled from the start, so the unlock animation does not run merely because the page has
    // been built.
    screen.AddComponent<UnlockAnimation>()->SetEnabled(false);
    Padlock(screen, "padlock", {0.5f, 0.66f}, 150.0f, Palette::accent);

    // Builds one condition line and gives back two things: the text as its result and the green
    // disc through check, which refers to a field of the season itself.
    auto row = [&](const char* name, float y, engine::Ref<engine::Image>& check) {
        engine::Text& text = MenuKit::Value(screen, name, {0.5f, y}, {520.0f, 50.0f}, MenuKit::kBodySize, Palette::text);
        // With the pivot on its left edge, the text starts 200 units left of the centre whatever
        // its length, and the ring at -240 keeps its place before it.
        text.rectTransform().pivot = {0.0f, 0.5f};
        text.rectTransform().anchoredPosition = {-200.0f, 0.0f};
        text.alignment = engine::TextAnchor::MiddleLeft;
        // An empty ring for the condition; the green disc over it appears once it is met.
        Dot(screen, std::string(name) + "Ring", {0.5f, y}, 40.0f, Palette::panelBorder).rectTransform().anchoredPosition =
            {-240.0f, 0.0f};
        engine::Image& mark = Dot(screen, std::string(name) + "Done", {0.5f, y}, 40.0f, Palette::positive);
        mark.rectTransform().anchoredPosition = {-240.0f, 0.0f};
        mark.colour.a = 0.0f;  // shown by the evaluation, never hidden again
        check = Ref<engine::Image>(&mark);
        return Ref<engine::Text>(&text);
    };
    season.requireStarText = row("requireStarText", 0.40f, season.starDoneImage);
    season.requireCarClassText = row("requireCarClassText", 0.29f, season.carDoneImage);
    MenuManagement* m = &menu;
    // The panels are looked up at the click, not now. The garage's own back button leads to the
    // main panel, so the player does not return to this page from there.
    engine::Button& garage = kit.Action(screen, "GarageButton", {0.5f, 0.13f}, {380.0f, 86.0f},
                                        {"GARAJA GİT", "TO THE GARAGE", "В ГАРАЖ", "IR À GARAGEM"}, true, [m] {
                                            if (m->CarrierPanel) m->CarrierPanel->SetActive(false);
                                            if (m->GaragePanel) m->GaragePanel->SetActive(true);
                                        }, 32);
    season.GarageButton = Ref<engine::GameObject>(&garage.gameObject());
    // Hidden at first; the season keeps the ref through which it can be shown.
    season.GarageButton->SetActive(false);
    season.lockedScreen = Ref<engine::GameObject>(&screen);
}

engine::GameObject& Page(MenuKit& kit, engine::GameObject& stage, int index, Season& season, LevelGrid& grid) {
    engine::GameObject& page =
        MenuKit::Box(stage, "season" + std::to_string(index + 1), {0.5f, 0.5f}, {kPageWidth, kPageHeight}).gameObject();
    MenuKit::Fill(page, MenuKit::kCard, 30.0f);
    const std::string n = std::to_string(index + 1);
    kit.Label(page, "seasonTitle", {0.5f, 0.92f}, {600.0f, 70.0f},
              {n + ". SEZON", "SEASON " + n, "СЕЗОН " + n, "TEMPORADA " + n}, 50, Palette::text);
    engine::Text& stars = MenuKit::Value(page, "seasonStarText", {0.5f, 0.82f}, {300.0f, 46.0f}, 38, Palette::star);
    stars.rectTransform().anchoredPosition = {22.0f, 0.0f};
    Glyph(page, "seasonStarIcon", {0.5f, 0.82f}, 46.0f, "\u2605", 38, Palette::star).rectTransform().anchoredPosition =
        {-70.0f, 0.0f};
    season.seasonStarText = Ref<engine::Text>(&stars);

    for (int i = 0; i < 10; ++i) {
        // Columns are 128 + 24 = 152 units apart around the centre, from -304 to 304. With half a
        // cell added the row ends at 368, inside the page's half width of 400.
        const float x = (static_cast<float>(i % 5) - 2.0f) * (kCell + kCellGap);
        const float y = i < 5 ? 110.0f : -50.0f;
        // The order of this list carries the level: index 2 and i = 3 give level 24 at position
        // 23. Pages must therefore be built in season order, with nothing else pushed between
        // them.
        grid.levelButtons.emplace_back(&LevelButton(page, index * 10 + i + 1, {x, y}, grid));
    }
    return page;
}

// The season's bonus level button; the mode panel unlocks and launches it.
engine::Button& BonusButton(MenuKit& kit, engine::GameObject& page, int index) {
    // No click function is given here. The padlock added below stays visible, unlike the ones on
    // the level buttons, which start hidden.
    engine::Button& button = kit.Action(page, std::string("season") + kWordNumbers[static_cast<size_t>(index)] + "BonusButton",
                                        {0.5f, 0.0f}, {520.0f, 90.0f},
                                        {"BONUS BÖLÜM", "BONUS LEVEL", "БОНУСНЫЙ УРОВЕНЬ", "FASE BÔNUS"}, false, {}, 34);
    button.GetComponent<engine::RectTransform>()->anchoredPosition = {0.0f, 36.0f};
    Padlock(button.gameObject(), std::string("bonus") + kWordNumbers[static_cast<size_t>(index)] + "LockImage",
            {0.0f, 0.5f}, 56.0f, Palette::textMuted)
        .GetComponent<engine::RectTransform>()->anchoredPosition = {24.0f, 0.0f};
    return button;
}

engine::Slider& ProgressBar(engine::GameObject& parent, glm::vec2 anchor, glm::vec2 size) {
    engine::RectTransform& rt = MenuKit::Box(parent, "progressSlider", anchor, size);
    MenuKit::Fill(rt.gameObject(), MenuKit::kControl, size.y * 0.5f).raycastTarget = false;
    engine::RectTransform& fill = rt.CreateChild("Fill");
    fill.Stretch();
    MenuKit::Fill(fill.gameObject(), Palette::star, size.y * 0.5f).raycastTarget = false;
    auto* bar = rt.gameObject().AddComponent<engine::Slider>();
    // The slider fills by way of this child, and it is not interactable, so the bar shows progress
    // but cannot be dragged.
    bar->fillRect = Ref<engine::RectTransform>(&fill);
    bar->interactable = false;
    return *bar;
}

}  // namespace

SeasonPanelBuilder::Built SeasonPanelBuilder::Build(MenuKit& kit, engine::Scene& scene, engine::GameObject& seasonPanel,
                                                    MenuManagement& menu) {
    Built built;
    // The controllers live at the scene's root: they count the seasons at every menu start, also
    // while the panel is closed.
    engine::GameObject* controllers = engine::GameObject::Create("SeasonManager", &scene);
    // Switched off before the components are added, so that they do not start working with refs
    // and seasons that are still unset. Activate turns the object on.
    controllers->SetActive(false);
    built.controllers = Ref<engine::GameObject>(controllers);
    auto& seasons = *controllers->AddComponent<SeasonManager>();
    auto& grid = *controllers->AddComponent<LevelGrid>();
    built.seasons = Ref<SeasonManager>(&seasons);
    built.grid = Ref<LevelGrid>(&grid);
    grid.menu = Ref<MenuManagement>(&menu);
    grid.seasonManager = built.seasons;
    // These two are colours, although the names speak of sprites: the star places are tinted
    // discs.
    grid.starSprite = Palette::star;
    grid.emptyStarSprite = Palette::locked;
    grid.notPlayedColor = Palette::panelLight;
    grid.highlightedColorNotPlayed = Palette::panelBorder;
    grid.SeasonPlayedColor = engine::Color::Rgb(0x10141C);
    grid.SeasonNotPlayedColor = Palette::panelLight;
    grid.hellSeasonNotPlayedColor = engine::Color::Rgb(0x4A2328);
    grid.SeasonNextPlayingColor = Palette::positive;
    seasons.SeasonPanel = menu.SeasonPanel;
    seasons.GameModesPanel = menu.GameModesPanel;

    SeasonCatalogue::Result table = SeasonCatalogue::Load();
    // A failed load is only logged. The page loop then stops at however many seasons there are,
    // while the header, the arrows and the controllers are still built.
    if (!table.error.empty()) engine::Log::Error("The season panel has no seasons: " + table.error);
    // Must come before the pages are made: Page and LockScreen store refs in the entries of this
    // vector, and resizing it while they run would leave their Season references dangling.
    seasons.seasons = std::move(table.seasons);
    // Runs from "Level10" with "One" to "Level50" with "Five", and always adds five entries, even
    // if fewer seasons were loaded.
    for (int i = 0; i < 5; ++i) seasons.bonusModes.push_back({std::string("Level") + std::to_string(10 * (i + 1)),
                                                              kWordNumbers[static_cast<size_t>(i)], false, ""});

    // Overall progress, under the screen's title.
    engine::GameObject& header = MenuKit::Box(seasonPanel, "starProgress", {0.5f, 0.8f}, {760.0f, 70.0f}).gameObject();
    Glyph(header, "totalStarIcon", {0.0f, 0.5f}, 60.0f, "\u2605", 50, Palette::star).rectTransform().anchoredPosition = {10.0f, 0.0f};
    engine::Text& total = MenuKit::Value(header, "totalStarText", {0.0f, 0.5f}, {180.0f, 60.0f}, 40, Palette::text);
    total.rectTransform().anchoredPosition = {80.0f, 0.0f};
    seasons.totalStarText = Ref<engine::Text>(&total);
    seasons.progressSlider = Ref<engine::Slider>(&ProgressBar(header, {0.6f, 0.5f}, {360.0f, 24.0f}));
    engine::Text& percent = MenuKit::Value(header, "progressText", {1.0f, 0.5f}, {110.0f, 60.0f}, 36, Palette::textMuted);
    seasons.progressText = Ref<engine::Text>(&percent);

    // The pages slide inside a window one page wide, so the neighbours stay out of sight.
    engine::GameObject& window = MenuKit::Box(seasonPanel, "seasonWindow", {0.5f, 0.4f}, {kPageWidth + 40.0f, kPageHeight + 40.0f}).gameObject();
    window.AddComponent<engine::RectMask>();
    engine::GameObject& stageObject = MenuKit::Box(window, "stage", {0.5f, 0.5f}, {kPageWidth, kPageHeight}).gameObject();
    // Inactive while the pages are added, for the same reason as the controllers.
    stageObject.SetActive(false);
    auto& stage = *stageObject.AddComponent<stageChange>();
    built.stage = Ref<stageChange>(&stage);
    stage.menuManagement = Ref<MenuManagement>(&menu);
    stage.levelGrid = built.grid;

    std::vector<engine::Ref<engine::Button>> bonusButtons;
    for (int i = 0; i < 5; ++i) {
        if (static_cast<size_t>(i) >= seasons.seasons.size()) break;
        engine::GameObject& page = Page(kit, stageObject, i, seasons.seasons[static_cast<size_t>(i)], grid);
        // Only the first page starts in the centre. The later ones all wait at the same off-screen
        // x and are not lined up one after another.
        page.GetComponent<engine::RectTransform>()->anchoredPosition = {i == 0 ? 0.0f : stageChange::kOffScreen, stageChange::kPageY};
        bonusButtons.emplace_back(&BonusButton(kit, page, i));
        if (i > 0) LockScreen(kit, page, seasons.seasons[static_cast<size_t>(i)], menu);
    }
    // Bonus buttons are appended after all the normal ones. Pushed inside the loop, the first
    // would take position 10 and move level 11 and everything behind it. With five seasons they
    // hold positions 50 to 54.
    for (const auto& b : bonusButtons) grid.levelButtons.push_back(b);
    grid.GetStarPlaceImages();

    stageChange* s = &stage;
    engine::Button& left = MenuKit::IconButton(seasonPanel, "solOk", {0.5f, 0.4f}, 110.0f, "\u25C0", [s] { s->leftMenu(); });
    // The arrows belong to the season panel and not to the window, so the mask does not cut them.
    // At 400 + 110 = 510 from the centre they stand outside its edge at 420.
    left.GetComponent<engine::RectTransform>()->anchoredPosition = {-(kPageWidth * 0.5f + 110.0f), 0.0f};
    engine::Button& right = MenuKit::IconButton(seasonPanel, "sagOk", {0.5f, 0.4f}, 110.0f, "\u25B6", [s] { s->rightMenu(); });
    right.GetComponent<engine::RectTransform>()->anchoredPosition = {kPageWidth * 0.5f + 110.0f, 0.0f};
    stage.solOk = Ref<engine::GameObject>(&left.gameObject());
    stage.sagOk = Ref<engine::GameObject>(&right.gameObject());

    // The career card opens the season campaign: the season grid painted, the page of the last
    // unlocked season shown.
    LevelGrid* g = &grid;
    menu.parts.startGame = [g](int level) { g->StartGame(level); };
    SeasonManager* manager = &seasons;
    menu.parts.calculateHellSeasonsAgain = [manager] { manager->CalculateAgain(); };
    if (menu.carrierButton)
        menu.carrierButton->onClick.AddListener([g, s, m = &menu] {
            // The mode switch also tells the level scene, which keeps the last mode across scenes.
            if (m->parts.changeMode) {
                // Whether changeMode is set is checked at the click, since that part may be filled
                // in after this builder has run.
                m->ChangeMode(0);
            } else {
                // Without a mode switch the grid is prepared directly: mode 0 first, then the
                // normal unlock panels, then old colours and stars are cleared before the levels
                // are read again.
                g->gameModes = 0;
                if (SeasonManager::instance) SeasonManager::instance->OpenNormalUnlockPanels();
                g->ResetColors();
                g->ResetStars();
                g->GetLevelsForButtons();
            }
            // Comes last in both branches, so the grid already belongs to the normal seasons when
            // the page is chosen.
            s->OpenSeason();
        });
    return built;
}

void SeasonPanelBuilder::AddCarPickButton(MenuKit& kit, MenuManagement& menu, const Built& built) {
    // Needs the car popup and the grid, so it has to run after both exist; otherwise the popup is
    // left as it was.
    if (!menu.carFailPopup || !built.grid) return;
    engine::Transform* card = menu.carFailPopup->transform().Find("card");
    if (!card) return;
    if (engine::Transform* close = card->Find("closeButton"))
        close->gameObject().GetComponent<engine::RectTransform>()->anchoredPosition = {-170.0f, 0.0f};
    // Captured as a Ref and tested on the click, because the popup is not part of the grid's
    // object and may outlast it.
    const Ref<LevelGrid> grid = built.grid;
    engine::Button& pick = kit.Action(card->gameObject(), "OpenCarSelectPanelFromNonMatchClass", {0.5f, 0.15f},
                                      {300.0f, 96.0f}, {"ARAÇ SEÇ", "PICK A CAR", "ВЫБРАТЬ", "ESCOLHER"}, true, [grid] {
                                          if (grid) grid->OpenCarSelectPanelFromNonMatchClass();
                                      });
    // Placed 170 right of the centre to mirror the close button moved 170 to the left. At 300
    // units wide it spans 20 to 320, clear of the middle.
    pick.GetComponent<engine::RectTransform>()->anchoredPosition = {170.0f, 0.0f};
}

// Gives other builders the same drawn lock, since Padlock itself is local to this source file.
engine::GameObject& SeasonPanelBuilder::AddPadlock(engine::GameObject& parent, const std::string& name, glm::vec2 anchor,
                                                float size, const glm::vec4& colour) {
    return Padlock(parent, name, anchor, size, colour);
}

// The counterpart of the two SetActive(false) calls in Build, to be called once the rest of the
// wiring is done. The controllers go first, as the stage works with their grid. Empty refs are
// skipped.
void SeasonPanelBuilder::Activate(const Built& built) {
    if (built.controllers) built.controllers->SetActive(true);
    if (built.stage) built.stage->gameObject().SetActive(true);
}

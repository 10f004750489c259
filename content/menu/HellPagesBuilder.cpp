/*
 * Gives the season pages a second face for the hell campaign. Where a career decoration is found,
 * a hidden hell counterpart is made and both are appended together, so entry k of one list belongs
 * to entry k of the other. The campaign's records are written into the season manager first; then
 * the pages from the second on get a lock whose widgets are stored in those records. The stage
 * must already have its pages and the season table its classes, since both are read once, here.
 */
#include "content/menu/HellPagesBuilder.h"

#include "content/menu/MenuKit.h"
#include "game/menu/MenuManagement.h"
#include "game/menu/stageChange.h"
#include "game/progression/SeasonManager.h"
#include "game/progression/UnlockAnimation.h"
#include "game/services/languageManager.h"

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/TextAnchor.h"
#include "engine/core/Transform.h"
#include "engine/render/Color.h"
#include "engine/render/Palette.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

#include <string>

using engine::Palette;
using engine::Ref;

namespace {

const glm::vec4 kHellBackdrop = engine::Color::Rgb(0x1E0E12);

// A disc of 40 by 40 (radius 20 is half the side). With a centred pivot it spans -260 to -220,
// clear of the row text that begins at -200.
engine::Image& Mark(engine::GameObject& parent, const std::string& name, float y, const glm::vec4& colour) {
    engine::Image& image = MenuKit::Fill(MenuKit::Box(parent, name, {0.5f, y}, {40.0f, 40.0f}).gameObject(), colour, 20.0f);
    image.rectTransform().anchoredPosition = {-240.0f, 0.0f};
    image.raycastTarget = false;
    return image;
}

// Lays out one condition: a ring with a filled disc exactly on top, and a text beside them. The
// left pivot makes the text start 200 left of the middle whatever its length. The disc is
// invisible at first and goes back through check, so the caller can store it in the season record.
engine::Text& Row(engine::GameObject& screen, const std::string& name, float y, Ref<engine::Image>& check) {
    engine::Text& text = MenuKit::Value(screen, name, {0.5f, y}, {520.0f, 50.0f}, MenuKit::kBodySize, Palette::text);
    text.rectTransform().pivot = {0.0f, 0.5f};
    text.rectTransform().anchoredPosition = {-200.0f, 0.0f};
    text.alignment = engine::TextAnchor::MiddleLeft;
    Mark(screen, name + "Ring", y, Palette::panelBorder);
    engine::Image& done = Mark(screen, name + "Done", y, Palette::positive);
    done.colour.a = 0.0f;  // the evaluation ticks it
    check = Ref<engine::Image>(&done);
    return text;
}

// The lock of a hell page: same build as the season lock, in the hell colours.
void HellLock(MenuKit& kit, engine::GameObject& page, HellSeason& season, MenuManagement& menu, int index) {
    engine::GameObject& screen = MenuKit::Layer(page, "hellLockedScreen", false);
    MenuKit::Fill(screen, engine::Color::WithAlpha(kHellBackdrop, 0.95f), 30.0f);
    screen.AddComponent<engine::CanvasGroup>();
    screen.AddComponent<engine::Animator>();
    screen.AddComponent<UnlockAnimation>()->SetEnabled(false);
    SeasonPanelBuilder::AddPadlock(screen, "padlock", {0.5f, 0.66f}, 150.0f, Palette::negative);
    // The zero-based index of a page equals the one-based number of the season before it: index 2
    // is the third page, which asks for FinishS2.
    const std::string previous = std::to_string(index);
    season.requireText = Ref<engine::Text>(&Row(screen, "requireText", 0.40f, season.starDoneImage));
    // The evaluation rewrites it while the previous season is unfinished; this is what a finished one keeps.
    const auto words = languageManager::Instance();
    season.requireText->text = words ? words->Translate("FinishS" + previous) : "FinishS" + previous;
    // The letter is baked into the label here, so reqCarClass must be set in the record before the
    // lock is built.
    const std::string letter = ToString(season.reqCarClass);
    Ref<engine::Image> carDone;
    engine::Text& carText = Row(screen, "requireCarClassText", 0.29f, carDone);
    season.carDoneImage = carDone;
    // Only the text is hidden. Its ring and tick are children of the screen, so they stay visible
    // beside the label.
    carText.gameObject().SetActive(false);  // the label below carries the words in four languages
    engine::Text& classWords = kit.Label(screen, "carClassWords", {0.5f, 0.29f}, {520.0f, 50.0f},
                                         {letter + " sınıfı bir araç", "A class " + letter + " car",
                                          "Машина класса " + letter, "Um carro da classe " + letter},
                                         MenuKit::kBodySize, Palette::text);
    // Same pivot and offset as in Row, so the label starts exactly where the hidden text does.
    classWords.rectTransform().pivot = {0.0f, 0.5f};
    classWords.rectTransform().anchoredPosition = {-200.0f, 0.0f};
    classWords.alignment = engine::TextAnchor::MiddleLeft;
    MenuManagement* m = &menu;
    engine::Button& garage = kit.Action(screen, "GarageButton", {0.5f, 0.13f}, {380.0f, 86.0f},
                                        {"GARAJA GİT", "TO THE GARAGE", "В ГАРАЖ", "IR À GARAGEM"}, true, [m] {
                                            if (m->CarrierPanel) m->CarrierPanel->SetActive(false);
                                            if (m->GaragePanel) m->GaragePanel->SetActive(true);
                                        }, 32);
    season.GarageButton = Ref<engine::GameObject>(&garage.gameObject());
    season.lockedScreen = Ref<engine::GameObject>(&screen);
}

}  // namespace

// Fills the manager's hell records and returns the paired decorations and the star texts. With no
// season manager or no stage it returns empty lists and changes nothing.
HellPagesBuilder::Built HellPagesBuilder::Build(MenuKit& kit, const SeasonPanelBuilder::Built& panel, MenuManagement& menu) {
    Built built;
    if (!panel.seasons || !panel.stage) return built;
    SeasonManager& manager = *panel.seasons;
    engine::Transform& stage = panel.stage->transform();

    // Carrier screen title and the panel's star header belong to the season campaign.
    if (menu.CarrierPanel) {
        // The hell title is made only if the career title exists; a one-sided entry would shift
        // the pairing of the two lists.
        if (engine::Transform* title = menu.CarrierPanel->transform().Find("title")) {
            engine::Text& hellTitle = kit.Label(*menu.CarrierPanel.get(), "hellTitle", {0.5f, 0.9f}, {1200.0f, 100.0f},
                                                {"CEHENNEM SEZONLARI", "HELL SEASONS", "АДСКИЕ СЕЗОНЫ",
                                                 "TEMPORADAS INFERNAIS"},
                                                MenuKit::kTitleSize, Palette::negative);
            hellTitle.gameObject().SetActive(false);
            built.career.emplace_back(&title->gameObject());
            built.hell.emplace_back(&hellTitle.gameObject());
        }
    }
    if (menu.SeasonPanel) {
        if (engine::Transform* header = menu.SeasonPanel->transform().Find("starProgress")) {
            engine::Text& line = kit.Label(*menu.SeasonPanel.get(), "hellHeader", {0.5f, 0.8f}, {900.0f, 70.0f},
                                           {"Her park süreye karşı, yıldız yok", "Every spot against the clock, no stars",
                                            "Каждая парковка на время, без звёзд",
                                            "Cada vaga contra o relógio, sem estrelas"},
                                           MenuKit::kBodySize, Palette::textMuted);
            line.gameObject().SetActive(false);
            built.career.emplace_back(&header->gameObject());
            built.hell.emplace_back(&line.gameObject());
        }
    }

    // Starts from an empty list so that record i belongs to page i even if there were entries
    // before.
    manager.hellSeasons.clear();
    for (int i = 0; i < 5; ++i) {
        HellSeason record;
        record.seasonName = "Impossible" + std::to_string(i + 1);
        // A season table shorter than five leaves the remaining records with their default class.
        if (static_cast<size_t>(i) < manager.seasons.size()) record.reqCarClass = manager.seasons[static_cast<size_t>(i)].reqCarClass;
        record.isOpened = i == 0;
        manager.hellSeasons.push_back(record);
    }
    // A separate loop, because adding records may move the earlier ones and invalidate the
    // reference taken below. Fewer pages than records is fine: three pages give three titles,
    // while all five records stay.
    for (int i = 0; i < 5 && static_cast<size_t>(i) < stage.childCount(); ++i) {
        engine::GameObject& page = stage.GetChild(static_cast<size_t>(i))->gameObject();
        HellSeason& record = manager.hellSeasons[static_cast<size_t>(i)];
        const std::string n = std::to_string(i + 1);
        engine::Text& title = kit.Label(page, "hellSeasonTitle", {0.5f, 0.92f}, {600.0f, 70.0f},
                                        {n + ". CEHENNEM SEZONU", "HELL SEASON " + n, "АДСКИЙ СЕЗОН " + n,
                                         "TEMPORADA INFERNAL " + n},
                                        50, Palette::negative);
        title.gameObject().SetActive(false);
        if (engine::Transform* seasonTitle = page.transform().Find("seasonTitle")) {
            built.career.emplace_back(&seasonTitle->gameObject());
            built.hell.emplace_back(&title.gameObject());
        }
        if (engine::Transform* icon = page.transform().Find("seasonStarIcon")) {
            engine::Text& clock = kit.Label(page, "hellClock", {0.5f, 0.82f}, {500.0f, 46.0f},
                                            {"\u25F7 süreye karşı", "\u25F7 against the clock", "\u25F7 на время",
                                             "\u25F7 contra o relógio"},
                                            30, Palette::negative);
            clock.gameObject().SetActive(false);
            built.career.emplace_back(&icon->gameObject());
            built.hell.emplace_back(&clock.gameObject());
        }
        // Pages without a star text are skipped, so positions in this list count the texts found,
        // not the pages.
        if (engine::Transform* stars = page.transform().Find("seasonStarText"))
            built.starTexts.emplace_back(stars->gameObject().GetComponent<engine::Text>());
        if (i == 0) continue;
        if (static_cast<size_t>(i) < manager.seasons.size() && manager.seasons[static_cast<size_t>(i)].lockedScreen)
            manager.normalUnlockPanels.push_back(manager.seasons[static_cast<size_t>(i)].lockedScreen);
        HellLock(kit, page, record, menu, i);
        // record refers to the manager's own entry, and HellLock has just set its lockedScreen;
        // pushed any earlier, the reference would still be unset.
        manager.hellUnlockPanels.push_back(record.lockedScreen);
    }
    return built;
}

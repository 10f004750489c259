/*
 * Builds the garage's card of cosmetic shops: pages for paint, rims, calipers and plates lie on
 * one card, and tabs show one at a time. The three shops that sell receive prices and buttons by
 * list position, so the order of creation matters. Build then connects both sides: the shops ask
 * the showroom which car is shown, and the showroom's `garage` callbacks let it apply paint, wheel
 * parts and plates to a car. Last, it wraps the menu's car-spawning step so that default colours
 * are written first.
 */
#include "content/menu/CosmeticShopsBuilder.h"

#include "content/menu/CarPaints.h"
#include "content/menu/MenuKit.h"
#include "content/vehicles/WheelPartSets.h"
#include "game/garage/CaliperUpgrades.h"
#include "game/garage/ColorUpgrades.h"
#include "game/garage/PlateUpgrades.h"
#include "game/garage/RimUpgrades.h"
#include "game/menu/CarShowroom.h"
#include "game/menu/MenuPartSeams.h"
#include "game/services/UISoundManager.h"

#include "engine/core/GameObject.h"
#include "engine/render/Color.h"
#include "engine/render/Palette.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

#include <array>
#include <string>
#include <vector>

using engine::Palette;
using engine::Ref;

namespace {

// One price for each variant, by variant index. The size comes from WheelPartSets, so too many
// entries fail to compile, while a variant added there without a price here gets 0.
constexpr std::array<float, WheelPartSets::kRimVariants> kRimPrices{500.0f, 2000.0f, 3000.0f, 4500.0f, 3500.0f, 6000.0f};
constexpr std::array<float, WheelPartSets::kCaliperVariants> kCaliperPrices{300.0f, 1000.0f, 1000.0f,
                                                                            1000.0f, 1000.0f, 1500.0f};

constexpr glm::vec2 kCardSize{640.0f, 780.0f};
constexpr glm::vec2 kCell{112.0f, 128.0f};  // pitch of the variant grid
// Kept free for the tabs; the grids and the plate controls start below it.
constexpr float kTabsHeight = 110.0f;

// For graphics laid over a button: without this the caption or swatch would be the touch target in
// place of the cell's own image.
void Decor(engine::Graphic& graphic) { graphic.raycastTarget = false; }

void Tints(engine::Button& button) {
    button.colors.highlightedColor = {1.08f, 1.08f, 1.08f, 1.0f};
    button.colors.pressedColor = {0.82f, 0.82f, 0.82f, 1.0f};
    button.colors.disabledColor = {0.6f, 0.6f, 0.6f, 0.55f};
}

// A square of the variant grid. Children, in the order the shops rely on: 0 the caption (price or
// "USE"), 1 the swatch, then for the wheel shops 2 the variant's name (empty for calipers), and
// last the "selected" tick (child 2 for paint, 3 for the wheel shops).
engine::Button& VariantButton(engine::GameObject& page, const std::string& name, int index, int columns,
                              const glm::vec4& swatch, const char* label, std::size_t markerChild) {
    const int row = index / columns, col = index % columns;
    // Columns are centred on the page and rows go down from the tabs. With 5 columns, index 7 is
    // row 1, column 2: x = (2 - 2) * 112 = 0 and y = -110 - 20 - 128 = -258.
    const float x = (static_cast<float>(col) - static_cast<float>(columns - 1) * 0.5f) * kCell.x;
    const float y = -kTabsHeight - 20.0f - static_cast<float>(row) * kCell.y;
    engine::GameObject& cell = MenuKit::Box(page, name, {0.5f, 1.0f}, kCell - glm::vec2(10.0f), {x, y}).gameObject();
    MenuKit::Fill(cell, MenuKit::kControl, 16.0f);
    auto* button = cell.AddComponent<engine::Button>();
    Tints(*button);
    engine::Text& caption = MenuKit::Value(cell, "caption", {0.5f, 0.13f}, {100.0f, 30.0f}, 22, Palette::text);
    Decor(caption);
    engine::GameObject& chip = MenuKit::Box(cell, "swatch", {0.5f, 0.6f}, {62.0f, 62.0f}).gameObject();
    // A radius of half the 62-unit side makes the swatch round; the tick does the same with 17 of
    // 34.
    Decor(MenuKit::Fill(chip, swatch, 31.0f));
    // The name takes place 2 so that the tick lands on 3. Calipers need it too, even with empty
    // text, or their tick would move to place 2. For the paint grid it is left out and `label`
    // goes unused.
    if (markerChild == 3) {
        engine::Text& words = MenuKit::Value(cell, "name", {0.5f, 0.6f}, {100.0f, 24.0f}, 18, Palette::panel);
        words.text = label;
        Decor(words);
    }
    engine::GameObject& tick = MenuKit::Box(cell, "selected", {0.86f, 0.86f}, {34.0f, 34.0f}).gameObject();
    Decor(MenuKit::Fill(tick, Palette::accent, 17.0f));
    engine::Text& mark = MenuKit::Value(tick, "mark", {0.5f, 0.5f}, {34.0f, 34.0f}, 24, Palette::panel);
    mark.text = "\u2713";
    Decor(mark);
    tick.SetActive(false);
    return *button;
}

struct BuyBar {
    Ref<engine::GameObject> panel;
    Ref<engine::Button> buy, close;
};

// The confirmation along the bottom of a page: a question, BUY and a cross.
BuyBar BuyPanel(MenuKit& kit, engine::GameObject& page, const MenuKit::Words& question) {
    engine::GameObject& bar = MenuKit::Box(page, "buyPanel", {0.5f, 0.0f}, {kCardSize.x - 40.0f, 110.0f}, {0.0f, 20.0f})
                                  .gameObject();
    MenuKit::Fill(bar, MenuKit::kDim, 20.0f);
    kit.Label(bar, "question", {0.3f, 0.5f}, {300.0f, 80.0f}, question, MenuKit::kSmallSize, Palette::text);
    // BUY and the cross get empty callbacks here; their refs go to the page's shop, and one bar
    // serves all the variants of that page.
    engine::Button& buy =
        kit.Action(bar, "buyButton", {0.72f, 0.5f}, {170.0f, 80.0f}, {"SATIN AL", "BUY", "КУПИТЬ", "COMPRAR"}, true, {});
    engine::Button& close = MenuKit::IconButton(bar, "closeButton", {0.92f, 0.5f}, 76.0f, "\u2715", {});
    bar.SetActive(false);
    return {Ref<engine::GameObject>(&bar), Ref<engine::Button>(&buy), Ref<engine::Button>(&close)};
}

// The paint page alone is built shown, so the card first opens on it. Closing the card does not
// touch the pages, so a later opening shows the tab chosen last.
engine::GameObject& Page(engine::GameObject& card, const std::string& name, bool shown) {
    engine::GameObject& page = MenuKit::Layer(card, name, shown);
    return page;
}

void Hint(MenuKit& kit, engine::GameObject& page, const MenuKit::Words& words) {
    engine::Text& hint =
        kit.Label(page, "hint", {0.5f, 0.0f}, {kCardSize.x - 60.0f, 60.0f}, words, MenuKit::kSmallSize, Palette::textMuted);
    hint.GetComponent<engine::RectTransform>()->anchoredPosition = {0.0f, 60.0f};
    hint.bold = false;
}

// Fills the shop's colour, glow, price and button lists in one pass over CarPaints, so position i
// means the same paint in all four and in changeColor(i). The 20 paints make four rows of five.
ColorUpgrades& PaintPage(MenuKit& kit, engine::GameObject& card) {
    engine::GameObject& page = Page(card, "ColorUpgrades", true);
    auto& shop = *page.AddComponent<ColorUpgrades>();
    constexpr int kColumns = 5;
    const auto& paints = CarPaints::All();
    for (std::size_t i = 0; i < paints.size(); ++i) {
        const int index = static_cast<int>(i);
        shop.color.push_back(paints[i].color);
        shop.emissionColor.push_back(paints[i].emission);
        shop.priceList.push_back(paints[i].price);
        // A glowing paint shows its glow on the swatch.
        const glm::vec4 swatch = glm::min(paints[i].color + glm::vec4(glm::vec3(paints[i].emission), 0.0f), 1.0f);
        // The limit of 1 on the swatch matters for the neon paints: neon green already has full
        // green, and its glow would push the sum past 1. The glow's alpha is left out of the sum.
        engine::Button& button = VariantButton(page, "colorButtons" + std::to_string(i), index, kColumns, swatch, "",
                                               ColorUpgrades::kMarkerChild);
        const Ref<ColorUpgrades> s(&shop);
        button.onClick.AddListener([s, index] {
            if (s) s->changeColor(index);
        });
        shop.colorButtons.emplace_back(&button);
    }
    const BuyBar bar = BuyPanel(kit, page, {"BU RENGİ AL?", "BUY THIS PAINT?", "КУПИТЬ ЭТОТ ЦВЕТ?", "COMPRAR ESTA COR?"});
    shop.buyPanel = bar.panel;
    shop.buyButton = bar.buy;
    shop.closeButton = bar.close;
    return shop;
}

// One builder for both wheel shops, which differ in prices, swatch colours, names and the member
// function a press calls. `prices` must point to at least `count` entries, since the pointer
// carries no length. The shop type must offer `prices`, `buttons` and the three refs of the buy
// bar.
template <class Shop>
Shop& WheelPage(MenuKit& kit, engine::GameObject& card, const char* name, const char* buttonName,
                const float* prices, int count, glm::vec4 (*swatch)(int), bool named, const MenuKit::Words& question,
                void (Shop::*open)(int)) {
    engine::GameObject& page = Page(card, name, false);
    auto& shop = *page.AddComponent<Shop>();
    constexpr int kColumns = 3;
    for (int i = 0; i < count; ++i) {
        shop.prices.push_back(prices[i]);
        engine::Button& button = VariantButton(page, buttonName + std::to_string(i), i, kColumns, swatch(i),
                                               named ? WheelPartSets::RimName(i) : "", WheelPartShop::kMarkerChild);
        const Ref<Shop> s(&shop);
        // `open` points to a member function of Shop and is called with the variant's index: the
        // third rim button calls OpenRim(2).
        button.onClick.AddListener([s, i, open] {
            if (Shop* p = s.get()) (p->*open)(i);
        });
        shop.buttons.emplace_back(&button);
    }
    const BuyBar bar = BuyPanel(kit, page, question);
    shop.buyPanel = bar.panel;
    shop.buyButton = bar.buy;
    shop.closeButton = bar.close;
    return shop;
}

// Nothing is sold here, so the page has no buy bar. Title, field, save button and the on and off
// buttons hang from the top edge at -150, -260, -380 and -510; the hint alone is placed from the
// bottom.
PlateUpgrades& PlatePage(MenuKit& kit, engine::GameObject& card) {
    engine::GameObject& page = Page(card, "PlateUpgrades", false);
    auto& shop = *page.AddComponent<PlateUpgrades>();
    kit.Label(page, "plateTitle", {0.5f, 1.0f}, {560.0f, 60.0f}, {"PLAKA", "NUMBER PLATE", "НОМЕРНОЙ ЗНАК", "PLACA"},
              MenuKit::kBodySize, Palette::text)
        .GetComponent<engine::RectTransform>()
        ->anchoredPosition = {0.0f, -kTabsHeight - 40.0f};
    engine::InputField& field =
        kit.Entry(page, "plateUi", {0.5f, 1.0f}, {520.0f, 96.0f}, {"PLAKA YAZ", "TYPE A PLATE", "ВВЕДИ НОМЕР", "DIGITE A PLACA"});
    field.GetComponent<engine::RectTransform>()->anchoredPosition = {0.0f, -kTabsHeight - 150.0f};
    field.characterLimit = 10;  // what fits a plate at a readable size
    engine::Button& save = kit.Action(page, "changeButton", {0.5f, 1.0f}, {260.0f, 86.0f},
                                      {"KAYDET", "SAVE", "СОХРАНИТЬ", "SALVAR"}, false, {});
    save.GetComponent<engine::RectTransform>()->anchoredPosition = {0.0f, -kTabsHeight - 270.0f};
    const Ref<PlateUpgrades> s(&shop);
    engine::Button& on = kit.Action(page, "OnBttn", {0.5f, 1.0f}, {360.0f, 90.0f},
                                    {"PLAKALARI AÇ", "PLATES ON", "ПОКАЗАТЬ НОМЕРА", "MOSTRAR PLACAS"}, true, [s] {
                                        if (s) s->plateStatus(1);
                                    });
    on.GetComponent<engine::RectTransform>()->anchoredPosition = {0.0f, -kTabsHeight - 400.0f};
    engine::Button& off = kit.Action(page, "OffBttn", {0.5f, 1.0f}, {360.0f, 90.0f},
                                     {"PLAKALARI KAPAT", "PLATES OFF", "СКРЫТЬ НОМЕРА", "OCULTAR PLACAS"}, false, [s] {
                                         if (s) s->plateStatus(0);
                                     });
    off.GetComponent<engine::RectTransform>()->anchoredPosition = {0.0f, -kTabsHeight - 400.0f};
    Hint(kit, page,
         {"Plakalar ücretsiz; yazı her arabada görünür.", "Plates are free; the text shows on every car.",
          "Номера бесплатны; надпись видна на всех машинах.", "As placas são grátis; o texto aparece em todos os carros."});
    shop.plateUi = Ref<engine::InputField>(&field);
    shop.changeButton = Ref<engine::Button>(&save);
    shop.OnBttn = Ref<engine::Button>(&on);
    shop.OffBttn = Ref<engine::Button>(&off);
    return shop;
}

}  // namespace

void CosmeticShopsBuilder::Build(MenuKit& kit, engine::GameObject& garagePanel, CarShowroom& showroom,
                                 MenuPartSeams& menuParts) {
    // The card lies over the right side of the garage (sensors, select button) while it is open;
    // the button in the top corner opens and closes it, the cross on the card closes it.
    engine::GameObject& card =
        MenuKit::Box(garagePanel, "looksCard", {1.0f, 0.5f}, kCardSize, {-48.0f, -60.0f}).gameObject();
    // Opaque: the cards it lies over must not show through.
    MenuKit::Fill(card, Palette::panel, 32.0f);
    // The listeners stay after Build returns, so they keep this Ref and test it before use.
    const Ref<engine::GameObject> cardRef(&card);
    engine::Button& toggle = kit.Action(garagePanel, "looksButton", {1.0f, 1.0f}, {300.0f, 96.0f},
                                        {"GÖRÜNÜM", "LOOKS", "ВНЕШНИЙ ВИД", "VISUAL"}, true, [cardRef] {
                                            if (cardRef) cardRef->SetActive(!cardRef->activeSelf());
                                        });
    toggle.GetComponent<engine::RectTransform>()->anchoredPosition = {-48.0f, -40.0f};

    ColorUpgrades& paint = PaintPage(kit, card);
    RimUpgrades& rims = WheelPage<RimUpgrades>(kit, card, "RimUpgrades", "rimButtons", kRimPrices.data(),
                                               WheelPartSets::kRimVariants, &WheelPartSets::RimColor, true,
                                               {"BU JANTI AL?", "BUY THESE RIMS?", "КУПИТЬ ЭТИ ДИСКИ?", "COMPRAR ESTAS RODAS?"},
                                               &RimUpgrades::OpenRim);
    CaliperUpgrades& calipers = WheelPage<CaliperUpgrades>(
        kit, card, "CaliperUpgrades", "caliperButtons", kCaliperPrices.data(), WheelPartSets::kCaliperVariants,
        &WheelPartSets::CaliperColor, false,
        {"BU KALİPERİ AL?", "BUY THESE CALIPERS?", "КУПИТЬ ЭТИ СУППОРТЫ?", "COMPRAR ESTAS PINÇAS?"},
        &CaliperUpgrades::OpenCaliper);
    PlateUpgrades& plates = PlatePage(kit, card);

    // The tabs along the top of the card; one page at a time.
    const std::vector<Ref<engine::GameObject>> pages{Ref<engine::GameObject>(&paint.gameObject()),
                                                     Ref<engine::GameObject>(&rims.gameObject()),
                                                     Ref<engine::GameObject>(&calipers.gameObject()),
                                                     Ref<engine::GameObject>(&plates.gameObject())};
    // Entry t opens pages[t], so the two lists must keep the same order: tab 2, calipers, switches
    // page 2 on and the other three off.
    const std::array<std::pair<const char*, MenuKit::Words>, 4> tabs{{
        {"paintTab", {"BOYA", "PAINT", "ЦВЕТ", "PINTURA"}},
        {"rimTab", {"JANT", "RIMS", "ДИСКИ", "RODAS"}},
        {"caliperTab", {"KALİPER", "CALIPERS", "СУППОРТЫ", "PINÇAS"}},
        {"plateTab", {"PLAKA", "PLATE", "НОМЕР", "PLACA"}},
    }};
    for (std::size_t t = 0; t < tabs.size(); ++t) {
        // The tabs stand 132 apart, at -232, -100, 32 and 164 from the middle. The shift of 34 to
        // the left leaves the corner to the cross: the last tab ends at 164 + 62 = 226, and the
        // card's edge is at 320.
        const float x = (static_cast<float>(t) - 1.5f) * 132.0f - 34.0f;
        engine::Button& tab = kit.Action(card, tabs[t].first, {0.5f, 1.0f}, {124.0f, 70.0f}, tabs[t].second, false,
                                         [pages, t] {
                                             for (std::size_t p = 0; p < pages.size(); ++p)
                                                 if (pages[p]) pages[p]->SetActive(p == t);
                                         },
                                         22);
        tab.GetComponent<engine::RectTransform>()->anchoredPosition = {x, -24.0f};
        if (auto* caption = tab.GetComponentInChildren<engine::Text>()) caption->resizeTextMinSize = 16;
    }

    engine::Button& close = MenuKit::IconButton(card, "looksClose", {1.0f, 1.0f}, 64.0f, "\u2715", [cardRef] {
        if (cardRef) cardRef->SetActive(false);
    });
    close.GetComponent<engine::RectTransform>()->anchoredPosition = {-14.0f, -14.0f};
    card.SetActive(false);

    // The shops follow the car on show.
    const Ref<CarShowroom> s(&showroom);
    GarageMenuSeams seams;
    // Read at each call, so the shops follow the showroom's current selection; the index is 0 if
    // the showroom is gone.
    seams.shownCar = [s] { return s ? s->selectedCarIndex : 0; };
    seams.purchaseSound = [] {
        if (UISoundManager::instance) UISoundManager::instance->PlayBuySoundException();
    };
    // The three shops that sell get the same set; the plate page is free and has none.
    paint.menu = seams;
    rims.menu = seams;
    calipers.menu = seams;
    // Looked up again at each call, because the drive belongs to the car shown at that moment. It
    // gives null once the showroom is gone.
    auto drive = [s]() -> WheelDrive* { return s ? s->DriveOf(s->selectedCarIndex) : nullptr; };
    rims.shownDrive = drive;
    calipers.shownDrive = drive;

    const Ref<ColorUpgrades> p(&paint);
    const Ref<RimUpgrades> r(&rims);
    const Ref<CaliperUpgrades> c(&calipers);
    const Ref<PlateUpgrades> l(&plates);
    // The other direction: these callbacks let the showroom hand a car's body, name or plates to
    // the shops. Each does nothing once its shop is gone.
    ShowroomGarageSeams& garage = showroom.garage;
    garage.paintTarget = [p](const Ref<engine::GameObject>& body) {
        if (p) p->selectedCars = body;
    };
    garage.paint = [p](const std::string& name) {
        if (!p) return;
        p->CheckColorEveryCar(name);
        p->PaintCar(name);
    };
    garage.rims = [r](const std::string& name) {
        if (!r) return;
        r->GetRims();
        r->CheckRimForEveryCar(name);
    };
    garage.calipers = [c](const std::string& name) {
        if (!c) return;
        c->GetCalipers();
        c->CheckCaliperForEveryCar(name);
    };
    // The plates must go in first: the two calls after it take no arguments and work from what the
    // shop holds.
    garage.plates = [l](const Ref<engine::GameObject>& front, const Ref<engine::GameObject>& back) {
        if (!l) return;
        l->GetPlatesFromCurrentCar(front, back);
        l->checkPlate();
        l->GeneralCheck();
    };

    // The garage is closed when the menu starts, so the paint shop's own start comes too late for
    // the defaults: they are written just before the showroom paints its first car.
    auto buildShowroom = menuParts.spawnAllCars;
    menuParts.spawnAllCars = [p, buildShowroom] {
        if (p) p->WriteDefaultColors();
        if (buildShowroom) buildShowroom();
    };
}

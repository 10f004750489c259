/*
 * Builds the fuel station, the car dealer, the tank upgrade and the sensor shop, then hooks them
 * to the showroom and the menu. Each shop is a component on its own layer: its widgets are created
 * here, handles to them go into its fields, and the buttons call its methods, so the purchase
 * itself is left to the component. Dealer, tank and sensors share one set of callbacks to the
 * showroom and the level grid. Dealer and tank also use the fuel station, so that is built first,
 * and the showroom's panel sliders must be filled before Build runs.
 */
#include "content/menu/GarageShopBuilder.h"

#include "content/menu/MenuKit.h"
#include "game/garage/CarUpgradesAndPurchase.h"
#include "game/garage/FuelStation.h"
#include "game/garage/GasolineTankUpgrade.h"
#include "game/garage/SensorUpgrades.h"
#include "game/menu/CarShowroom.h"
#include "game/menu/LevelGrid.h"
#include "game/menu/MenuManagement.h"
#include "game/services/UISoundManager.h"

#include "engine/core/GameObject.h"
#include "engine/core/TextAnchor.h"
#include "engine/render/Color.h"
#include "engine/render/Palette.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"

#include <functional>
#include <string>

using engine::Palette;
using engine::Ref;

namespace {

using Object = Ref<engine::GameObject>;

constexpr float kPlusSize = 64.0f;    // canvas units, the round "+" of a shop line
constexpr float kCardRowX = 570.0f;   // units from the card's left edge to the "+" column

// Lets a callback switch an object through its handle without testing it first: an empty handle is
// ignored.
void Show(const Object& object, bool visible) {
    if (object) object->SetActive(visible);
}

// A button whose words the code writes ("Buy", "Next", a price): no translation entry, which
// would put the placeholder back over them when the language applies.
engine::Button& CodeButton(engine::GameObject& parent, const std::string& name, glm::vec2 anchor, glm::vec2 size,
                           const glm::vec4& colour, int captionSize, std::function<void()> click) {
    engine::GameObject& object = MenuKit::Box(parent, name, anchor, size).gameObject();
    // The radius is capped at half the height, so a low button is never asked for a corner larger
    // than it can hold: at 64 units the limit is 32, at 120 it is 60.
    MenuKit::Fill(object, colour, std::min(MenuKit::kCorner, size.y * 0.5f));
    auto* button = object.AddComponent<engine::Button>();
    // The caption is a child as large as the button, and callers find it again with
    // GetComponentInChildren to write the words. Only an exact match with the accent colour gives
    // it the panel colour; a fill that differs in any channel, alpha included, gets the normal
    // text colour.
    engine::Text& text = MenuKit::Value(object, name + "Text", {0.5f, 0.5f}, size, captionSize,
                                        colour == Palette::accent ? Palette::panel : Palette::text);
    text.bold = true;
    // The caption lies over the full button, so it must not catch the pointer; the click belongs
    // to the button beneath it.
    text.raycastTarget = false;
    // An empty function adds no listener, which leaves the caller free to attach one through the
    // returned button.
    if (click) button->onClick.AddListener(std::move(click));
    return *button;
}

// A green disc with a tick: the line is finished or the part is fitted.
engine::GameObject& Tick(engine::GameObject& parent, const std::string& name, glm::vec2 anchor, float size) {
    engine::GameObject& tick = MenuKit::Box(parent, name, anchor, {size, size}).gameObject();
    // Half the size as corner radius turns the square into a disc. It ignores the pointer because
    // Line and the sensor card lay ticks over plus buttons of the same size.
    MenuKit::Fill(tick, Palette::positive, size * 0.5f).raycastTarget = false;
    // The glyph scales with the disc and the fraction is dropped: a size of 64 gives 38, a size of
    // 84 gives 50.
    MenuKit::Value(tick, name + "Mark", {0.5f, 0.5f}, {size, size}, static_cast<int>(size * 0.6f), Palette::panel).text =
        "\u2713";
    // Starts hidden; the shop component that receives the handle decides when it shows.
    tick.SetActive(false);
    return tick;
}

// A confirmation card: what is bought, the price on the confirm button, and a way out.
struct Confirm {
    // Already inactive when it is handed out.
    engine::GameObject* panel;
    engine::Button* confirm;
};
// Builds a dimmed layer with a card that holds the title, the price button and the cancel button.
// The confirm button gets no words here: Build or the shop component writes the price later.
// Confirming does not close the panel by itself, so that is up to onConfirm. onClose may be left
// empty when closing needs the very panel this call is still creating; the caller then adds its
// listener afterwards.
Confirm ConfirmPanel(MenuKit& kit, engine::GameObject& parent, const std::string& name, const MenuKit::Words& title,
                     const std::string& confirmName, std::function<void()> onConfirm, std::function<void()> onClose) {
    engine::GameObject& panel = MenuKit::Layer(parent, name, true);
    MenuKit::Fill(panel, MenuKit::kDim, 0.0f);
    engine::GameObject& card = MenuKit::Box(panel, "card", {0.5f, 0.5f}, {760.0f, 420.0f}).gameObject();
    MenuKit::Fill(card, MenuKit::kCard, 32.0f);
    kit.Label(card, "title", {0.5f, 0.78f}, {700.0f, 80.0f}, title, 48, Palette::accent);
    engine::Button& confirm =
        CodeButton(card, confirmName, {0.5f, 0.45f}, {360.0f, 100.0f}, Palette::accent, MenuKit::kButtonSize, std::move(onConfirm));
    // The coin is a child of the confirm button, so it moves and hides together with it.
    MenuKit::Coin(confirm.gameObject(), confirmName + "Coin", {0.0f, 0.5f}, 52.0f)
        .GetComponent<engine::RectTransform>()
        ->anchoredPosition = {40.0f, 0.0f};
    // Build looks this button up again through the names card and closeButton for the fuel offers
    // and the sensors, so those names must change together with the lookups.
    kit.Action(card, "closeButton", {0.5f, 0.16f}, {300.0f, 84.0f}, {"VAZGEÇ", "CANCEL", "ОТМЕНА", "CANCELAR"}, false,
               std::move(onClose), MenuKit::kBodySize);
    panel.SetActive(false);
    return {&panel, &confirm};
}

// One shop line beside a bar of the card: the "+", the finish tick over it and the price under it.
struct PlusLine {
    engine::Button* plus;
    engine::GameObject* finish;
    engine::Text* price;
};
// Turns a row on the card, given as a fraction of its height from the bottom, into a position
// outside the card, because the widgets are children of owner. That works as long as owner spans
// the same area as the card's parent and the card hangs on the left-middle anchor the widgets use.
PlusLine Line(engine::GameObject& owner, engine::GameObject& card, const std::string& plusName,
              const std::string& finishName, const std::string& priceName, float y, std::function<void()> click) {
    // Laid out against the card, owned by the shop's object so a path names the shop.
    engine::RectTransform& cardRect = engine::RectTransform::Of(card);
    // Position and height are read once, so the card must have its final layout before this runs;
    // moving it later would leave the shop lines behind.
    const glm::vec2 at = cardRect.anchoredPosition;
    const float cardHeight = cardRect.sizeDelta.y;
    // Example with a card 500 units high: row 0.8 lies 0.3 * 500 = 150 above the card's middle and
    // ends at +136 after the fixed drop of 14, while row 0.2 ends at -164.
    const glm::vec2 centre = {at.x + kCardRowX, at.y + (y - 0.5f) * cardHeight - 14.0f};
    engine::Button& plus = MenuKit::IconButton(owner, plusName, {0.0f, 0.5f}, kPlusSize, "+", std::move(click));
    plus.GetComponent<engine::RectTransform>()->anchoredPosition = centre;
    // Tick and plus share one centre and one size, so a finished line shows its tick exactly where
    // the button was.
    engine::GameObject& finish = Tick(owner, finishName, {0.0f, 0.5f}, kPlusSize);
    finish.GetComponent<engine::RectTransform>()->anchoredPosition = centre;
    engine::Text& price = MenuKit::Value(owner, priceName, {0.0f, 0.5f}, {200.0f, 36.0f}, MenuKit::kSmallSize, Palette::coin);
    price.rectTransform().pivot = {0.0f, 0.5f};
    // The price starts 32 + 16 = 48 units to the right of the shared centre. With the pivot on its
    // left edge and left alignment, a longer price grows away from the button instead of over it.
    price.rectTransform().anchoredPosition = {centre.x + kPlusSize * 0.5f + 16.0f, centre.y};
    price.alignment = engine::TextAnchor::MiddleLeft;
    return {&plus, &finish, &price};
}

// The padlock over a car whose class is still locked, with the season that opens it.
engine::GameObject& LockMark(engine::GameObject& parent, engine::Text*& seasonText) {
    // The padlock's parts hang under one object that starts hidden, so a single switch shows
    // shackle, body and season text together.
    engine::GameObject& lock = MenuKit::Box(parent, "UnlockedImageCarClass", {0.5f, 0.56f}, {220.0f, 250.0f}).gameObject();
    engine::GameObject& shackle = MenuKit::Box(lock, "shackle", {0.5f, 0.78f}, {120.0f, 110.0f}).gameObject();
    MenuKit::Fill(shackle, Palette::text, 55.0f).raycastTarget = false;
    engine::GameObject& hole = MenuKit::Box(shackle, "hole", {0.5f, 0.35f}, {72.0f, 80.0f}).gameObject();
    MenuKit::Fill(hole, engine::Color::WithAlpha(Palette::panel, 0.0f), 36.0f).raycastTarget = false;
    MenuKit::Fill(hole, MenuKit::kBackdrop, 36.0f).raycastTarget = false;
    engine::GameObject& body = MenuKit::Box(lock, "body", {0.5f, 0.4f}, {180.0f, 140.0f}).gameObject();
    MenuKit::Fill(body, Palette::text, 24.0f).raycastTarget = false;
    engine::Text& hint = MenuKit::Value(lock, "carLockedSeasonText", {0.5f, 0.4f}, {170.0f, 60.0f}, 30, Palette::panel);
    hint.bold = true;
    // The text leaves through the reference parameter because the return value is already taken by
    // the lock object. Its words are not set here.
    seasonText = &hint;
    lock.SetActive(false);
    return lock;
}

// A fuel display: a bar, "12/40 LT" and the refill "+" beside it.
struct FuelDisplay {
    // Root of the display: hiding it takes the bar, the text and the refill button along.
    engine::GameObject* group;
    engine::Slider* bar;
    engine::Text* text;
    engine::Button* refill;
};
// Called once for the main panel and once for the garage. The suffix goes into the names of the
// group, bar, text and button, so the copies can be told apart, as in fuelDisplayMenu and
// fuelDisplayGarage. Neither the bar's level nor the litres text is set here; the station receives
// both.
FuelDisplay Fuel(engine::GameObject& parent, const std::string& suffix, glm::vec2 anchor, glm::vec2 position,
                 std::function<void()> openRefill) {
    engine::GameObject& group = MenuKit::Box(parent, "fuelDisplay" + suffix, anchor, {460.0f, 90.0f}, position).gameObject();
    MenuKit::Fill(group, MenuKit::kCard, 24.0f);
    engine::Text& icon = MenuKit::Value(group, "fuelIcon", {0.0f, 0.5f}, {64.0f, 60.0f}, 22, Palette::coin);
    icon.rectTransform().anchoredPosition = {18.0f, 0.0f};
    icon.bold = true;
    icon.text = "FUEL";
    engine::RectTransform& barRect = MenuKit::Box(group, "gasolineSliderCurrentCar" + suffix, {0.0f, 0.5f}, {230.0f, 20.0f},
                                                  {90.0f, -18.0f});
    MenuKit::Fill(barRect.gameObject(), MenuKit::kControl, 10.0f).raycastTarget = false;
    // This child stretches over the track and becomes the slider's fillRect, the part the slider
    // resizes to show its value.
    engine::RectTransform& fill = barRect.CreateChild("Fill");
    fill.Stretch();
    MenuKit::Fill(fill.gameObject(), Palette::coin, 10.0f).raycastTarget = false;
    auto* bar = barRect.gameObject().AddComponent<engine::Slider>();
    bar->fillRect = Ref<engine::RectTransform>(&fill);
    // The bar only displays the level; the player must not be able to drag it.
    bar->interactable = false;
    engine::Text& text = MenuKit::Value(group, "selectedCarGasolineText" + suffix, {0.0f, 0.5f}, {230.0f, 40.0f},
                                        MenuKit::kSmallSize, Palette::text);
    text.rectTransform().pivot = {0.0f, 0.5f};
    text.rectTransform().anchoredPosition = {90.0f, 16.0f};
    text.alignment = engine::TextAnchor::MiddleLeft;
    engine::Button& refill =
        CodeButton(group, "fuelBuyButton" + suffix, {1.0f, 0.5f}, {110.0f, 64.0f}, Palette::accent, 30, std::move(openRefill));
    refill.GetComponent<engine::RectTransform>()->anchoredPosition = {-16.0f, 0.0f};
    // CodeButton returns just the button and leaves the words to its caller, so the caption is
    // looked up beneath it.
    if (auto* words = refill.GetComponentInChildren<engine::Text>(true)) words->text = "+ LT";
    return {&group, bar, &text, &refill};
}

}  // namespace

// The components are used directly while building, but the callbacks run long after this call.
// They therefore capture Ref handles and test them, so a click or refresh that finds its component
// gone does nothing. The garage panel must already have a parent, since the fuel layer is placed
// beside it.
void GarageShopBuilder::Build(MenuKit& kit, const Screens& screens, MenuManagement& menu, CarShowroom& showroom,
                              const Ref<LevelGrid>& grid) {
    engine::GameObject& garage = screens.garagePanel;
    engine::GameObject& card = screens.performanceCard;
    const Ref<CarShowroom> room(&showroom);

    // Through these callbacks the shops reach the showroom and the level grid without knowing
    // either one. The set must be complete before it is assigned to the shops below, because it is
    // a local that ends with Build.
    GarageMenuSeams seams;
    // Falls back to index 0 when the showroom is gone, so callers still get a number.
    seams.shownCar = [room] { return room ? room->selectedCarIndex : 0; };
    seams.setShownCar = [room](int index) {
        if (room) room->selectedCarIndex = index;
    };
    seams.chooseCar = [room](int index) {
        if (room) room->ChooseCar(index);
    };
    // Without a grid this answers false and nothing is retried.
    seams.startPendingLevel = [grid] { return grid && grid->RetryAfterCarPick(); };
    seams.cancelPendingLevel = [grid] {
        if (grid) grid->CancelCarPick();
    };
    seams.closePriceText = [room] {
        if (room) room->ClosePriceText();
    };
    seams.garageFuelBar = [room](bool shown) {
        if (room) room->CloseGasolineSliderInGarage(shown);
    };
    seams.purchaseSound = [] {
        if (UISoundManager::instance) UISoundManager::instance->PlayBuySoundException();
    };

    // ---- fuel: the station, the two displays and the refill popup ---------------------------------------
    engine::GameObject& stationObject = MenuKit::Layer(garage.transform().parent()->gameObject(), "FuelStation", true);
    // The station's layer is a sibling of the garage panel and not its child: the refill popup
    // also opens from the main panel, and beneath the garage it would vanish whenever the garage
    // is switched off.
    auto& station = *stationObject.AddComponent<FuelStation>();
    const Ref<FuelStation> fuel(&station);
    station.shownCar = seams.shownCar;
    menu.fuelStation = fuel;
    // The three prices are rewritten on each opening, before the popup is shown, so the player
    // does not see old figures. The popup is read from the station at click time, which is why
    // this callback can be written before the popup exists.
    auto openRefill = [fuel] {
        if (!fuel) return;
        fuel->WritePriceOneLiter();
        fuel->WritePriceFiveLiter();
        fuel->WritePriceFullLiter();
        Show(fuel->gasolinePopupMenu, true);
    };
    // Both displays get the same opener, so two refill buttons lead to one popup.
    const FuelDisplay onMain = Fuel(screens.mainPanel, "Menu", {0.5f, 0.0f}, {0.0f, 250.0f}, openRefill);
    const FuelDisplay inGarage = Fuel(garage, "Garage", {0.5f, 0.0f}, {0.0f, 230.0f}, openRefill);
    station.gasolineSliderCurrentCarMenu = Ref<engine::Slider>(onMain.bar);
    station.gasolineSliderCurrentCarGarage = Ref<engine::Slider>(inGarage.bar);
    station.selectedCarGasolineTextMenu = Ref<engine::Text>(onMain.text);
    station.selectedCarGasolineTextGarage = Ref<engine::Text>(inGarage.text);
    station.fuelBuyButtonMenu = Object(&onMain.refill->gameObject());
    station.fuelBuyButtonGarage = Object(&inGarage.refill->gameObject());
    // The showroom receives the whole garage group, not just the slider, so switching this object
    // also covers the litres text and the refill button.
    showroom.garageGasolineSlider = Object(inGarage.group);

    engine::GameObject& popup = MenuKit::Layer(stationObject, "gasolinePopupMenu", true);
    MenuKit::Fill(popup, MenuKit::kDim, 0.0f);
    engine::GameObject& popupCard = MenuKit::Box(popup, "card", {0.5f, 0.5f}, {900.0f, 640.0f}).gameObject();
    MenuKit::Fill(popupCard, MenuKit::kCard, 32.0f);
    kit.Label(popupCard, "title", {0.5f, 0.88f}, {800.0f, 80.0f}, {"YAKIT AL", "REFUEL", "ЗАПРАВКА", "ABASTECER"}, 52,
              Palette::accent);
    // One row of the refill popup as data. The member pointers name the station fields the row
    // fills and the refill method its confirm button runs, so the three offers can share one loop.
    struct Offer {
        const char* name;
        // Caption of the row's own button, and the source of the price on the confirm button.
        Ref<engine::Text> FuelStation::*garageText;
        // Text at the left of the same row; despite its name it sits in the same popup as
        // garageText.
        Ref<engine::Text> FuelStation::*menuText;
        Ref<engine::GameObject> FuelStation::*panel;
        void (FuelStation::*refill)();
        MenuKit::Words title;
    };
    const Offer offers[] = {
        {"oneLiter", &FuelStation::oneLiterPriceText, &FuelStation::oneLiterPriceTextMenu,
         &FuelStation::GasolineOneLiterPurchasePanel, &FuelStation::RefillGasolineOneLiter,
         {"1 LİTRE", "1 LITRE", "1 ЛИТР", "1 LITRO"}},
        {"fiveLiter", &FuelStation::fiveLiterPriceText, &FuelStation::fiveLiterPriceTextMenu,
         &FuelStation::GasolineFiveLiterPurchasePanel, &FuelStation::RefillGasolineFiveLiter,
         {"5 LİTRE", "5 LITRES", "5 ЛИТРОВ", "5 LITROS"}},
        {"fullLiter", &FuelStation::fullLiterPriceText, &FuelStation::fullLiterPriceTextMenu,
         &FuelStation::GasolineFullLiterPurchasePanel, &FuelStation::RefillGasolineFullWithPrice,
         {"DEPOYU DOLDUR", "FILL THE TANK", "ПОЛНЫЙ БАК", "ENCHER O TANQUE"}},
    };
    // The rows land at 0.68, 0.51 and 0.34 of the card's height, between the title at 0.88 and the
    // bottom buttons at 0.16. The count is fixed, so a change to the table needs this bound and
    // the spacing changed too.
    for (int i = 0; i < 3; ++i) {
        const Offer& offer = offers[i];
        const float y = 0.68f - 0.17f * static_cast<float>(i);
        engine::Text& line = MenuKit::Value(popupCard, std::string(offer.name) + "Line",
                                            {0.3f, y}, {420.0f, 60.0f}, MenuKit::kBodySize, Palette::text);
        station.*offer.menuText = Ref<engine::Text>(&line);
        // The method pointer is copied into the callback because the offers table is gone once
        // Build returns, while the click comes later.
        const Confirm confirm = ConfirmPanel(kit, stationObject, std::string(offer.name) + "PurchasePanel", offer.title,
                                             std::string("Refill") + offer.name, [fuel, refill = offer.refill] {
                                                 if (fuel) ((*fuel).*refill)();
                                             },
                                             {});
        const Object panel(confirm.panel);
        // The close listener is added here instead of being passed in, because it needs the handle
        // of the panel that ConfirmPanel has only just returned.
        confirm.panel->transform().Find("card")->Find("closeButton")->gameObject().GetComponent<engine::Button>()->onClick.AddListener(
            [panel] { Show(panel, false); });
        station.*offer.panel = panel;
        const Ref<engine::Text> confirmText(confirm.confirm->GetComponentInChildren<engine::Text>(true));
        // The price is copied at the moment of the click, after openRefill has refreshed it. If
        // one of the handles is empty the copy is skipped, but the panel still opens with the
        // caption it had.
        engine::Button& open = CodeButton(popupCard, std::string(offer.name) + "Button", {0.72f, y}, {260.0f, 84.0f},
                                          MenuKit::kControl, MenuKit::kBodySize,
                                          [panel, fuel, confirmText, garageText = offer.garageText] {
                                              // The confirm button carries the price the offer showed.
                                              if (fuel && confirmText && (*fuel).*garageText)
                                                  confirmText->text = ((*fuel).*garageText)->text;
                                              Show(panel, true);
                                          });
        // The button had to exist before its caption could be stored. The callback above looks
        // this field up when clicked, not when created, so the later assignment reaches it.
        station.*offer.garageText = Ref<engine::Text>(open.GetComponentInChildren<engine::Text>(true));
    }
    // The video offer has no confirm panel: it calls the station at once, and this callback leaves
    // the popup open.
    kit.Action(popupCard, "ShowRewardedForGasoline", {0.3f, 0.16f}, {360.0f, 90.0f},
               {"VİDEO: DOLU DEPO", "VIDEO: FULL TANK", "ВИДЕО: ПОЛНЫЙ БАК", "VÍDEO: TANQUE CHEIO"}, true, [fuel] {
                   if (fuel) fuel->ShowRewardedForGasoline();
               },
               MenuKit::kSmallSize);
    const Object popupRef(&popup);
    kit.Action(popupCard, "closeGasolinePopup", {0.72f, 0.16f}, {260.0f, 90.0f}, {"KAPAT", "CLOSE", "ЗАКРЫТЬ", "FECHAR"},
               false, [popupRef] { Show(popupRef, false); }, MenuKit::kBodySize);
    popup.SetActive(false);
    station.gasolinePopupMenu = popupRef;
    station.GasolinePurchasedPanel = Object(&kit.Popup(stationObject, "GasolinePurchasedPanel",
                                                       {"YAKIT ALINDI", "FUEL ADDED", "ТОПЛИВО ЗАЛИТО", "ABASTECIDO"},
                                                       {"Depo güncellendi.", "Your tank has been topped up.",
                                                        "Бак заправлен.", "Seu tanque foi abastecido."}));

    // ---- the dealer and the performance shop ----------------------------------------------------------------
    engine::GameObject& dealerObject = MenuKit::Layer(garage, "CarUpgradesAndPurchase", true);
    auto& dealer = *dealerObject.AddComponent<CarUpgradesAndPurchase>();
    const Ref<CarUpgradesAndPurchase> d(&dealer);
    dealer.menu = seams;
    dealer.fuelStation = fuel;
    dealer.menuPanel = Object(&screens.mainPanel);
    dealer.garagePanel = Object(&garage);
    // Dealer and tank create no bars of their own; they take over the sliders of the showroom's
    // panel as they stand now, so a slider assigned there later would not reach them.
    ShowroomPanel& bars = showroom.panel;
    dealer.engineUpgradeSlider = bars.engineSlider;
    dealer.brakeUpgradeSlider = bars.brakeSlider;
    dealer.steerUpgradeSlider = bars.controlSlider;

    // LockMark fills this through its reference parameter, so that call has to come before the
    // handle is made from the pointer.
    engine::Text* seasonText = nullptr;
    dealer.UnlockedImageCarClass = Object(&LockMark(dealerObject, seasonText));
    dealer.carLockedSeasonText = Ref<engine::Text>(seasonText);
    // One button serves with two icons, a coin at its left and an arrow at its right, of which
    // only the arrow starts hidden. The dealer gets handles to the button and both icons, and the
    // caption is left for it to write.
    engine::Button& buy = CodeButton(dealerObject, "buyButton", {1.0f, 0.0f}, {420.0f, 120.0f}, Palette::accent,
                                     MenuKit::kButtonSize, [d] {
                                         if (d) d->PurchaseCar();
                                     });
    buy.GetComponent<engine::RectTransform>()->anchoredPosition = {-60.0f, 60.0f};
    dealer.buyButton = Ref<engine::Button>(&buy);
    engine::GameObject& buyIcon = MenuKit::Coin(buy.gameObject(), "buyImage", {0.0f, 0.5f}, 60.0f);
    buyIcon.GetComponent<engine::RectTransform>()->anchoredPosition = {28.0f, 0.0f};
    dealer.buyImage = Object(&buyIcon);
    engine::GameObject& nextIcon = MenuKit::Box(buy.gameObject(), "nextImage", {1.0f, 0.5f}, {60.0f, 60.0f}, {-24.0f, 0.0f}).gameObject();
    MenuKit::Value(nextIcon, "nextGlyph", {0.5f, 0.5f}, {60.0f, 60.0f}, 48, Palette::panel).text = "➜";
    nextIcon.SetActive(false);
    dealer.nextImage = Object(&nextIcon);
    // The mark for the chosen car is a child of the dealer's layer and not of the buy button, so
    // it can be shown while the button is hidden.
    engine::GameObject& chosen = Tick(dealerObject, "choosedCarImage", {1.0f, 0.0f}, 84.0f);
    chosen.GetComponent<engine::RectTransform>()->anchoredPosition = {-500.0f, 78.0f};
    dealer.choosedCarImage = Object(&chosen);

    // One upgrade row as data: object names, place on the card, title, the methods behind its
    // buttons and the dealer fields that receive the widgets. Names and member pointers of a row
    // belong together, since a mixed-up pair would put one upgrade's widget into another's field.
    struct Upgrade {
        const char* plus;
        const char* finish;
        const char* price;
        const char* panel;
        const char* confirm;
        // Fraction of the card's height from the bottom, as Line expects it. The table uses 0.8,
        // 0.6 and 0.4, and the fuel tank continues the same spacing at 0.2.
        float row;
        MenuKit::Words title;
        // Called by the plus on the card, whereas buyStep is called by the confirm button of the
        // panel.
        void (CarUpgradesAndPurchase::*open)();
        void (CarUpgradesAndPurchase::*buyStep)();
        // Handed to Panels when the player cancels, so it must agree with the dealer's own
        // numbering of its panels.
        int panelId;
        Ref<engine::Button> CarUpgradesAndPurchase::*plusField;
        Ref<engine::GameObject> CarUpgradesAndPurchase::*finishField;
        Ref<engine::Text> CarUpgradesAndPurchase::*priceField;
        Ref<engine::GameObject> CarUpgradesAndPurchase::*panelField;
        Ref<engine::Button> CarUpgradesAndPurchase::*confirmField;
    };
    const Upgrade upgrades[] = {
        {"engineUpgradeButton", "engineUpgradeFinishImage", "engineUpgradePriceText", "engineBuyPanel",
         "buyEngineUpgradeButton", 0.8f, {"MOTOR GÜCÜ", "ENGINE UPGRADE", "УЛУЧШИТЬ ДВИГАТЕЛЬ", "MELHORAR MOTOR"},
         &CarUpgradesAndPurchase::UpgradeEngineTorque, &CarUpgradesAndPurchase::BuyEngineUpgrade, 0,
         &CarUpgradesAndPurchase::engineUpgradeButton, &CarUpgradesAndPurchase::engineUpgradeFinishImage,
         &CarUpgradesAndPurchase::engineUpgradePriceText, &CarUpgradesAndPurchase::engineBuyPanel,
         &CarUpgradesAndPurchase::buyEngineUpgradeButton},
        {"brakeUpgradeButton", "brakeUpgradeFinishImage", "brakeUpgradePriceText", "brakeBuyPanel",
         "buyBrakeUpgradeButton", 0.6f, {"FREN GÜCÜ", "BRAKE UPGRADE", "УЛУЧШИТЬ ТОРМОЗА", "MELHORAR FREIOS"},
         &CarUpgradesAndPurchase::UpgradeBrakePower, &CarUpgradesAndPurchase::BuyBrakeUpgrade, 1,
         &CarUpgradesAndPurchase::brakeUpgradeButton, &CarUpgradesAndPurchase::brakeUpgradeFinishImage,
         &CarUpgradesAndPurchase::brakeUpgradePriceText, &CarUpgradesAndPurchase::brakeBuyPanel,
         &CarUpgradesAndPurchase::buyBrakeUpgradeButton},
        {"steerUpgradeButton", "steerUpgradeFinishImage", "controlUpgradePriceText", "steerBuyPanel",
         "buySteerUpgradeButton", 0.4f, {"DİREKSİYON", "STEERING UPGRADE", "УЛУЧШИТЬ РУЛЕНИЕ", "MELHORAR DIREÇÃO"},
         &CarUpgradesAndPurchase::UpgradeSteerAngle, &CarUpgradesAndPurchase::BuySteerUpgrade, 2,
         &CarUpgradesAndPurchase::steerUpgradeButton, &CarUpgradesAndPurchase::steerUpgradeFinishImage,
         &CarUpgradesAndPurchase::controlUpgradePriceText, &CarUpgradesAndPurchase::steerBuyPanel,
         &CarUpgradesAndPurchase::buySteerUpgradeButton},
    };
    for (const Upgrade& u : upgrades) {
        const PlusLine line = Line(dealerObject, card, u.plus, u.finish, u.price, u.row, [d, open = u.open] {
            if (d) ((*d).*open)();
        });
        dealer.*u.plusField = Ref<engine::Button>(line.plus);
        dealer.*u.finishField = Object(line.finish);
        dealer.*u.priceField = Ref<engine::Text>(line.price);
        // Cancelling goes through the dealer's Panels with false and the row's id instead of
        // hiding the object directly, so the closing stays in the dealer's hands. The price on the
        // confirm button is not written here either; the dealer gets the button for that.
        const Confirm confirm = ConfirmPanel(kit, dealerObject, u.panel, u.title, u.confirm, [d, buyStep = u.buyStep] {
            if (d) ((*d).*buyStep)();
        }, [d, id = u.panelId] {
            if (d) d->Panels(false, id);
        });
        dealer.*u.panelField = Object(confirm.panel);
        dealer.*u.confirmField = Ref<engine::Button>(confirm.confirm);
    }

    // ---- the fuel tank ----------------------------------------------------------------------------------------
    engine::GameObject& tankObject = MenuKit::Layer(garage, "GasolineTankUpgrade", true);
    auto& tank = *tankObject.AddComponent<GasolineTankUpgrade>();
    const Ref<GasolineTankUpgrade> t(&tank);
    tank.menu = seams;
    tank.fuelStation = fuel;
    tank.gasolineTankSlider = bars.gasTankSlider;
    // The tank line uses the fourth row of the same card, but its widgets belong to the tank's own
    // layer and component, not to the dealer.
    const PlusLine tankLine = Line(tankObject, card, "gasolineUpgradeButton", "gasolineUpgradeFinishImage",
                                   "gasolineTankUpgradePrice", 0.2f, [t] {
                                       if (t) t->UpgradeGasTank();
                                   });
    tank.gasolineUpgradeButton = Ref<engine::Button>(tankLine.plus);
    tank.gasolineUpgradeFinishImage = Object(tankLine.finish);
    tank.gasolineTankUpgradePrice = Ref<engine::Text>(tankLine.price);
    // Like the dealer's panels, this one closes through its component, with OpenPanel(false), and
    // not through Show.
    const Confirm tankConfirm = ConfirmPanel(kit, tankObject, "buyPanel", {"DEPO +2 L", "FUEL TANK +2 L", "БАК +2 Л", "TANQUE +2 L"},
                                             "buyGasUpgradeButton", [t] {
                                                 if (t) t->BuyGasTankUpgrade();
                                             }, [t] {
                                                 if (t) t->OpenPanel(false);
                                             });
    tank.buyPanel = Object(tankConfirm.panel);
    tank.buyGasUpgradeButton = Ref<engine::Button>(tankConfirm.confirm);

    // ---- the parking sensors ------------------------------------------------------------------------------------
    engine::GameObject& sensorObject = MenuKit::Layer(garage, "SensorUpgrades", true);
    // The sensors get the shared callbacks but no fuel station, and unlike the other upgrades they
    // have a card of their own at the right side of the garage.
    auto& sensors = *sensorObject.AddComponent<SensorUpgrades>();
    const Ref<SensorUpgrades> sn(&sensors);
    sensors.menu = seams;
    engine::GameObject& sensorCard =
        MenuKit::Box(sensorObject, "sensorCard", {1.0f, 0.5f}, {460.0f, 260.0f}, {-48.0f, 60.0f}).gameObject();
    MenuKit::Fill(sensorCard, MenuKit::kCard, 32.0f);
    kit.Label(sensorCard, "sensorTitle", {0.5f, 0.84f}, {400.0f, 40.0f}, {"PARK SENSÖRÜ", "PARKING SENSORS", "ПАРКТРОНИК", "SENSORES"},
              MenuKit::kSmallSize, Palette::textMuted);
    // Front and rear are the same line with different fields. The prefix also forms the object
    // names: front gives frontSensorBuyButton and frontSensorPurchasedImage, and BuyfrontSensor
    // for the confirm button.
    struct Sensor {
        const char* prefix;
        float y;
        MenuKit::Words caption;
        MenuKit::Words title;
        void (SensorUpgrades::*open)();
        void (SensorUpgrades::*buyIt)();
        Ref<engine::GameObject> SensorUpgrades::*panel;
        Ref<engine::Button> SensorUpgrades::*plus;
        Ref<engine::Text> SensorUpgrades::*price;
        Ref<engine::GameObject> SensorUpgrades::*image;
    };
    const Sensor sensorLines[] = {
        {"front", 0.56f, {"ÖN", "FRONT", "ПЕРЕДНИЙ", "DIANTEIRO"}, {"ÖN SENSÖR", "FRONT SENSOR", "ПЕРЕДНИЙ ДАТЧИК", "SENSOR DIANTEIRO"},
         &SensorUpgrades::OpenFrontSensorPanel, &SensorUpgrades::BuyFrontSensor, &SensorUpgrades::frontSensorBuyPanel,
         &SensorUpgrades::frontSensorBuyButton, &SensorUpgrades::frontSensorPriceText, &SensorUpgrades::frontSensorPurchasedImage},
        {"rear", 0.24f, {"ARKA", "REAR", "ЗАДНИЙ", "TRASEIRO"}, {"ARKA SENSÖR", "REAR SENSOR", "ЗАДНИЙ ДАТЧИК", "SENSOR TRASEIRO"},
         &SensorUpgrades::OpenRearSensorPanel, &SensorUpgrades::BuyRearSensor, &SensorUpgrades::rearSensorBuyPanel,
         &SensorUpgrades::rearSensorBuyButton, &SensorUpgrades::rearSensorPriceText, &SensorUpgrades::rearSensorPurchasedImage},
    };
    for (const Sensor& line : sensorLines) {
        const std::string prefix = line.prefix;
        engine::Text& caption = kit.Label(sensorCard, prefix + "SensorCaption", {0.0f, line.y}, {180.0f, 50.0f}, line.caption,
                                          MenuKit::kBodySize, Palette::text);
        caption.rectTransform().anchoredPosition = {32.0f, 0.0f};
        caption.alignment = engine::TextAnchor::MiddleLeft;
        // This price is left for the component to write; only the one on the confirm button is set
        // further down.
        engine::Text& price = MenuKit::Value(sensorCard, prefix + "SensorPriceText", {0.55f, line.y}, {160.0f, 40.0f},
                                             MenuKit::kSmallSize, Palette::coin);
        sensors.*line.price = Ref<engine::Text>(&price);
        engine::Button& plus = MenuKit::IconButton(sensorCard, prefix + "SensorBuyButton", {1.0f, line.y}, kPlusSize, "+",
                                                   [sn, open = line.open] {
                                                       if (sn) ((*sn).*open)();
                                                   });
        plus.GetComponent<engine::RectTransform>()->anchoredPosition = {-32.0f, 0.0f};
        sensors.*line.plus = Ref<engine::Button>(&plus);
        // Same anchor, offset and size as the plus, so the tick covers it exactly once the
        // component shows it.
        engine::GameObject& fitted = Tick(sensorCard, prefix + "SensorPurchasedImage", {1.0f, line.y}, kPlusSize);
        fitted.GetComponent<engine::RectTransform>()->anchoredPosition = {-32.0f, 0.0f};
        sensors.*line.image = Object(&fitted);
        Object* panelSlot = &(sensors.*line.panel);
        const Confirm confirm = ConfirmPanel(kit, sensorObject, prefix + "SensorBuyPanel", line.title, "Buy" + prefix + "Sensor",
                                             [sn, buyIt = line.buyIt] {
                                                 if (sn) ((*sn).*buyIt)();
                                             },
                                             {});
        *panelSlot = Object(confirm.panel);
        const Object panel(confirm.panel);
        // As with the fuel offers, cancelling hides the panel directly and the component is not
        // told. The listener has to wait until the panel exists.
        confirm.panel->transform().Find("card")->Find("closeButton")->gameObject().GetComponent<engine::Button>()->onClick.AddListener(
            [panel] { Show(panel, false); });
        // One side is a std::string, so the texts are compared and not their addresses. Any prefix
        // other than front takes the rear price.
        const float price0 = line.prefix == std::string("front") ? sensors.frontSensorPrice : sensors.rearSensorPrice;
        // Written once while building and cut to a whole number, so 750.9 would read 750 C. If the
        // component's price changes afterwards, this caption has to be rewritten as well.
        confirm.confirm->GetComponentInChildren<engine::Text>(true)->text = std::to_string(static_cast<int>(price0)) + " C";
    }

    // ---- the showroom's refresh --------------------------------------------------------------------------------
    showroom.garage.usedCar = [d](int index) {
        if (d) d->usedCar = index;
    };
    // One test of the handle covers three calls in a fixed order: CheckCar, then CalculateValues
    // for the named car, then CheckUpgrades. The name goes to the middle step only.
    showroom.garage.purchase = [d](const std::string& carName) {
        if (!d) return;
        d->CheckCar();
        d->CalculateValues(carName);
        d->CheckUpgrades();
    };
    showroom.garage.sensors = [sn] {
        if (sn) sn->CheckSensorStatus();
    };
    // The tank is recalculated by car index, whereas the dealer's values above are looked up by
    // car name.
    showroom.garage.fuelTank = [t](int index) {
        if (t) t->CalculateValues(index);
    };
    showroom.garage.fuelDisplay = [fuel] {
        if (fuel) fuel->WriteCarGasolineValues();
    };
    showroom.garage.checkCar = [d] {
        if (d) d->CheckCar();
    };
    // The menu reuses the showroom's fuel refresh, so this line must stay below the assignment of
    // fuelDisplay; placed earlier it would take over whatever that function held before.
    menu.parts.writeCarGasolineValues = showroom.garage.fuelDisplay;
}

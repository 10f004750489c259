/*
 * Lays out the main menu's panel: player badge, coin balance, title, showroom arrows and the
 * bottom row of buttons. Build makes each piece through MenuKit and stores the ones the menu works
 * with in the MenuManagement it is given, which has to exist first. The panel is returned so that
 * the caller can add more to it.
 */
#include "content/menu/MainMenuPanelBuilder.h"

#include "content/menu/MenuKit.h"
#include "game/menu/MenuManagement.h"

#include "engine/core/GameObject.h"
#include "engine/core/TextAnchor.h"
#include "engine/render/Color.h"
#include "engine/render/Palette.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

using engine::Palette;
using engine::Ref;

engine::GameObject& MainMenuPanelBuilder::Build(MenuKit& kit, engine::GameObject& canvas, MenuManagement& menu) {
    engine::GameObject& panel = MenuKit::Layer(canvas, "MainMenuPanel", true);
    menu.MainMenuPanel = Ref<engine::GameObject>(&panel);

    // Player badge, top left.
    engine::GameObject& badge =
        MenuKit::Box(panel, "playerBadge", {0.0f, 1.0f}, {560.0f, 120.0f}, {48.0f, -40.0f}).gameObject();
    // The corner radius is half the height of 120, which rounds the ends fully; the coin pill does
    // the same with 50 of 100.
    MenuKit::Fill(badge, MenuKit::kCard, 60.0f);
    engine::GameObject& avatar = MenuKit::Box(badge, "avatar", {0.0f, 0.5f}, {96.0f, 96.0f}, {12.0f, 0.0f}).gameObject();
    MenuKit::Fill(avatar, Palette::arrowBlue, 48.0f).raycastTarget = false;
    MenuKit::Value(avatar, "avatarGlyph", {0.5f, 0.5f}, {96.0f, 96.0f}, 52, Palette::text).text = "\u263A";
    engine::Text& driver = kit.Label(badge, "driverCaption", {0.0f, 0.72f}, {400.0f, 34.0f},
                                     {"SÜRÜCÜ", "DRIVER", "ВОДИТЕЛЬ", "MOTORISTA"}, MenuKit::kSmallSize,
                                     Palette::textMuted);
    // With the pivot on the left edge, 130 is where the text begins: the avatar ends at 12 + 96 =
    // 108, which leaves a gap of 22. The name below uses the same values, so the two lines start
    // level.
    driver.rectTransform().anchoredPosition = {130.0f, 0.0f};
    driver.rectTransform().pivot = {0.0f, 0.5f};
    driver.alignment = engine::TextAnchor::MiddleLeft;
    engine::Text& name = MenuKit::Value(badge, "userNameInMenu", {0.0f, 0.38f}, {400.0f, 50.0f}, 40, Palette::text);
    name.rectTransform().anchoredPosition = {130.0f, 0.0f};
    name.rectTransform().pivot = {0.0f, 0.5f};
    name.alignment = engine::TextAnchor::MiddleLeft;
    menu.userNameInMenu = Ref<engine::Text>(&name);

    // Coins and settings, top right.
    engine::GameObject& coins =
        MenuKit::Box(panel, "coinPill", {1.0f, 1.0f}, {380.0f, 100.0f}, {-176.0f, -50.0f}).gameObject();
    MenuKit::Fill(coins, MenuKit::kCard, 50.0f);
    MenuKit::Coin(coins, "coinIcon", {0.0f, 0.5f}, 72.0f).GetComponent<engine::RectTransform>()->anchoredPosition = {14.0f, 0.0f};
    engine::Text& cash = MenuKit::Value(coins, "userCashText", {1.0f, 0.5f}, {270.0f, 80.0f}, 46, Palette::coin);
    cash.rectTransform().anchoredPosition = {-28.0f, 0.0f};
    cash.alignment = engine::TextAnchor::MiddleRight;
    menu.userCashText = Ref<engine::Text>(&cash);
    // Free coins for a rewarded video, beside the balance they add to.
    const Ref<MenuManagement> menuRef(&menu);
    // The pill's left edge is at −176 − 380 = −556 and this button's right edge at −572, a gap of
    // 16. Both are centred 100 units below the top: 50 + 50 and 58 + 42.
    MenuKit::IconButton(panel, "ShowRewardedForCoin", {1.0f, 1.0f}, 84.0f, "+", [menuRef] {
        if (menuRef) menuRef->ShowRewardedForCoin();
    }).GetComponent<engine::RectTransform>()->anchoredPosition = {-572.0f, -58.0f};

    engine::Text& title = MenuKit::Value(panel, "title", {0.5f, 0.845f}, {800.0f, 120.0f}, 104, Palette::text);
    title.text = "PARKLINE";
    engine::Text& tagline = kit.Label(panel, "tagline", {0.5f, 0.775f}, {900.0f, 44.0f},
                                      {"PARK ET, YILDIZ TOPLA", "PARK IT. EARN STARS.",
                                       "ПАРКУЙСЯ. СОБИРАЙ ЗВЁЗДЫ.", "ESTACIONE. GANHE ESTRELAS."},
                                      MenuKit::kSmallSize, Palette::accent);
    tagline.bold = true;

    // The showroom car stands between the arrows: the 3D stage is seen through this panel.
    menu.leftArrowButton = Ref<engine::Button>(&MenuKit::IconButton(panel, "leftArrowButton", {0.2f, 0.45f}, 120.0f, "\u25C0", {}));
    menu.rightArrowButton = Ref<engine::Button>(&MenuKit::IconButton(panel, "rightArrowButton", {0.8f, 0.45f}, 120.0f, "\u25B6", {}));

    // The bottom row: garage beside the one big action.
    menu.playButton = Ref<engine::Button>(&kit.Action(panel, "playButton", {0.5f, 0.0f}, {560.0f, 150.0f},
                                                       {"OYNA", "PLAY", "ИГРАТЬ", "JOGAR"}, true, {}, 64));
    // Garage and play as one centred row: 360 + 40 + 560 units.
    menu.playButton->GetComponent<engine::RectTransform>()->anchoredPosition = {200.0f, 70.0f};
    // Not stored in the menu, unlike the play button: code that needs it has to find it under the
    // returned panel.
    engine::Button& garage = kit.Action(panel, "garageButton", {0.5f, 0.0f}, {360.0f, 120.0f},
                                        {"GARAJ", "GARAGE", "ГАРАЖ", "GARAGEM"}, false, {});
    garage.GetComponent<engine::RectTransform>()->anchoredPosition = {-300.0f, 85.0f};
    return panel;
}

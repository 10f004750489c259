/*
 * Creates the menu's shared message popups and stores their handles in the menu controller, which
 * other parts use to show them. Each popup goes through one local helper that also records it with
 * its close button, and the returned lists feed the back key and the popup chimes. Two of the
 * cards have a body that code fills in later, so their text handles are stored as well.
 */
#include "content/menu/MenuPopupsBuilder.h"

#include "content/menu/MenuKit.h"
#include "game/menu/MenuManagement.h"
#include "game/services/tisiri.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Palette.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

using engine::Ref;

MenuPopupsBuilder::Built MenuPopupsBuilder::Build(MenuKit& kit, engine::GameObject& canvas, MenuManagement& menu) {
    Built built;
    engine::Text* text = nullptr;
    // Pushes to both lists every time, with an empty button handle if none is found, so index i
    // means the same popup in each. MenuInterface relies on that when it walks them together.
    auto add = [&](engine::GameObject& popup) {
        built.popups.emplace_back(&popup);
        engine::Transform* close = popup.transform().Find("card/closeButton");
        built.closeButtons.emplace_back(close ? close->gameObject().GetComponent<engine::Button>() : nullptr);
        return Ref<engine::GameObject>(&popup);
    };

    engine::GameObject& coinFail = kit.Popup(
        canvas, "CoinFailPopup", {"YETERSİZ PARA", "NOT ENOUGH COINS", "НЕДОСТАТОЧНО МОНЕТ", "MOEDAS INSUFICIENTES"},
        {"Kısa bir video izle, para kazan.", "Watch a short video to earn coins.",
         "Посмотри короткое видео и получи монеты.", "Assista a um vídeo curto para ganhar moedas."});
    menu.CoinFailPopup = add(coinFail);
    // Two buttons on this card: close on the left, the video offer on the right.
    if (auto* close = coinFail.transform().Find("card/closeButton"))
        close->gameObject().GetComponent<engine::RectTransform>()->anchorMin =
            close->gameObject().GetComponent<engine::RectTransform>()->anchorMax = {0.3f, 0.15f};
    // Used without a null check, because Popup always creates a child called "card".
    engine::GameObject& card = coinFail.transform().Find("card")->gameObject();
    // No handler is attached here; the controller receives the handle instead. On the 880-unit
    // card the close button covers 114 to 414 and this one 436 to 796, leaving 22 units between
    // them.
    menu.WatchForCoinButton = Ref<engine::Button>(&kit.Action(
        card, "WatchForCoinButton", {0.7f, 0.15f}, {360.0f, 96.0f},
        {"VİDEO İZLE", "WATCH VIDEO", "СМОТРЕТЬ ВИДЕО", "ASSISTIR VÍDEO"}, true, {}, 34));

    menu.TimerFailPopup = add(kit.Popup(
        canvas, "TimerFailPopup", {"ÇARK HAZIR DEĞİL", "WHEEL NOT READY", "КОЛЕСО НЕ ГОТОВО", "ROLETA NÃO ESTÁ PRONTA"},
        {"Sonraki bedava çevirme henüz hazır değil.", "The next free spin is not ready yet.",
         "Следующее бесплатное вращение ещё не готово.", "O próximo giro grátis ainda não está pronto."}));
    menu.carLockedPopup =
        add(kit.Popup(canvas, "carLockedPopup", {"ARAÇ KİLİTLİ", "CAR LOCKED", "МАШИНА ЗАКРЫТА", "CARRO BLOQUEADO"}, {},
                      &text));
    // Read `text` before the next popup that is given `&text`, since that call overwrites the
    // pointer. The empty body words above are what make Popup create a text without a translation
    // entry.
    menu.carLockedText = Ref<engine::Text>(text);
    menu.carFailPopup = add(kit.Popup(
        canvas, "carFailPopup", {"YANLIŞ SINIF", "WRONG CAR CLASS", "НЕ ТОТ КЛАСС", "CLASSE ERRADA"}, {}, &text));
    menu.carFailText = Ref<engine::Text>(text);
    menu.coinGainedPopup = add(kit.Popup(
        canvas, "coinGainedPopup", {"PARA KAZANDIN", "COINS EARNED", "МОНЕТЫ ПОЛУЧЕНЫ", "MOEDAS GANHAS"},
        {"Ödülün paralarına eklendi.", "Your reward has been added to your coins.",
         "Награда добавлена к твоим монетам.", "Sua recompensa foi adicionada às suas moedas."}));
    // The earned coin, with a glint that hops round its corners (the flip of its pivot moves it).
    if (engine::Transform* card = menu.coinGainedPopup->transform().Find("card")) {
        engine::GameObject& coin = MenuKit::Coin(card->gameObject(), "coinGainedCoin", {0.12f, 0.8f}, 96.0f);
        // The pivot has no size and sits at the coin's centre, so it shows nothing itself and only
        // carries the glint.
        engine::GameObject& pivot = MenuKit::Box(coin, "coinGlint", {0.5f, 0.5f}, {0.0f, 0.0f}).gameObject();
        pivot.AddComponent<tisiri>();
        MenuKit::Value(pivot, "glint", {0.5f, 0.5f}, {40.0f, 40.0f}, 34, engine::Palette::text).text = "\u2726";
        // Value takes no offset, so it is set afterwards. At (30, 30) from the pivot, mirroring
        // the pivot left to right puts the glint at (-30, 30); at zero offset a flip would leave
        // it in place.
        pivot.transform().Find("glint")->GetComponent<engine::RectTransform>()->anchoredPosition = {30.0f, 30.0f};
    }
    return built;
}

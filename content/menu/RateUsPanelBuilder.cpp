/*
 * Builds the rate-us card and connects its two buttons. An outer holder stays active while the
 * dimmed layer inside it, which carries the card, is switched on and off; the prompt receives the
 * holder, the caller the inner layer and the refusal button.
 */
#include "content/menu/RateUsPanelBuilder.h"

#include "content/menu/MenuKit.h"
#include "game/menu/RateUsPrompt.h"

#include "engine/core/GameObject.h"
#include "engine/render/Palette.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

using engine::Palette;
using engine::Ref;

RateUsPanelBuilder::Built RateUsPanelBuilder::Build(MenuKit& kit, engine::GameObject& canvas, RateUsPrompt& prompt) {
    engine::GameObject& holder = MenuKit::Layer(canvas, "LikeUsPanel", true);
    // Created first so that it is the holder's child 0; anything added to the holder before it
    // would take that place.
    engine::GameObject& shown = MenuKit::Layer(holder, "likeUsCard", true);
    MenuKit::Fill(shown, MenuKit::kDim, 0.0f);
    engine::GameObject& card = MenuKit::Box(shown, "card", {0.5f, 0.5f}, {960.0f, 560.0f}).gameObject();
    MenuKit::Fill(card, MenuKit::kCard, 32.0f);
    engine::Text& stars = MenuKit::Value(card, "stars", {0.5f, 0.8f}, {600.0f, 100.0f}, 72, Palette::star);
    stars.text = "\u2605\u2605\u2605\u2605\u2605";
    kit.Label(card, "title", {0.5f, 0.6f}, {880.0f, 80.0f},
              {"PARKLINE'I SEVDİN Mİ?", "ENJOYING PARKLINE?", "НРАВИТСЯ PARKLINE?", "GOSTANDO DO PARKLINE?"}, 52,
              Palette::text);
    kit.Label(card, "text", {0.5f, 0.43f}, {820.0f, 90.0f},
              {"Mağazada puan vermen çok yardımcı olur.", "A rating in the store helps us a lot.",
               "Оценка в магазине очень нам поможет.", "Uma avaliação na loja nos ajuda muito."},
              MenuKit::kBodySize, Palette::textMuted)
        .bold = false;
    // Refers to the dimmed layer, not to the box named "card", so closing removes the dimming as
    // well.
    Ref<engine::GameObject> self(&shown);
    engine::Button& later = kit.Action(card, "notNowButton", {0.3f, 0.15f}, {340.0f, 100.0f},
                                       {"SONRA", "NOT NOW", "ПОЗЖЕ", "AGORA NÃO"}, false, [self] {
                                           if (self) self->SetActive(false);
                                       });
    // A raw pointer, so the prompt has to outlive the button. Rating calls OpenApp and does not
    // hide the card here.
    RateUsPrompt* p = &prompt;
    kit.Action(card, "OpenApp", {0.7f, 0.15f}, {340.0f, 100.0f}, {"PUAN VER", "RATE NOW", "ОЦЕНИТЬ", "AVALIAR"}, true,
               [p] { p->OpenApp(); });
    // Only the inner layer is hidden. With the holder inactive too, activating the layer alone
    // would show nothing.
    shown.SetActive(false);
    prompt.likeUsPanel = Ref<engine::GameObject>(&holder);
    return {self, Ref<engine::Button>(&later)};
}

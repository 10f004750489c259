/*
 * Builds the licence card under the canvas once, with its words in four languages, and leaves it
 * hidden until other code switches it on. Its four buttons forward to the menu: two open the
 * documents, one declines and one accepts. Accepting also hides the panel here, while the panel's
 * fate after a refusal is left to the menu. The finished panel is both stored in the menu and
 * returned to the caller.
 */
#include "content/menu/EulaPanelBuilder.h"

#include "content/menu/MenuKit.h"
#include "game/menu/MenuManagement.h"

#include "engine/core/GameObject.h"
#include "engine/render/Palette.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

using engine::Palette;
using engine::Ref;

engine::GameObject& EulaPanelBuilder::Build(MenuKit& kit, engine::GameObject& canvas, MenuManagement& menu) {
    engine::GameObject& panel = MenuKit::Layer(canvas, "EULAPanel", true);
    MenuKit::Fill(panel, MenuKit::kDim, 0.0f);
    engine::GameObject& card = MenuKit::Box(panel, "card", {0.5f, 0.5f}, {1240.0f, 780.0f}).gameObject();
    MenuKit::Fill(card, MenuKit::kCard, 36.0f);
    kit.Label(card, "title", {0.5f, 0.86f}, {1100.0f, 90.0f},
              {"PARKLINE'A HOŞ GELDİN", "WELCOME TO PARKLINE", "ДОБРО ПОЖАЛОВАТЬ В PARKLINE", "BEM-VINDO AO PARKLINE"},
              MenuKit::kTitleSize, Palette::accent);
    engine::Text& body = kit.Label(
        card, "text", {0.5f, 0.6f}, {1060.0f, 240.0f},
        {"Başlamadan önce lütfen Kullanım Koşulları ile Gizlilik Politikası'nı okuyup kabul et. Kararını anonim bir "
         "cihaz kimliğiyle kaydederiz.",
         "Before you start, please read and accept the Terms of Use and the Privacy Policy. We record your decision "
         "with an anonymous device identifier.",
         "Перед началом прочитай и прими Условия использования и Политику конфиденциальности. Мы сохраняем твоё "
         "решение с анонимным идентификатором устройства.",
         "Antes de começar, leia e aceite os Termos de Uso e a Política de Privacidade. Registramos sua decisão com "
         "um identificador anônimo do dispositivo."},
        MenuKit::kBodySize, Palette::text);
    // This label carries a whole paragraph instead of a caption, so it gets plain weight and
    // looser lines.
    body.bold = false;
    body.lineSpacing = 1.15f;

    // The button callbacks hold this plain pointer and use it without a test, so the menu has to
    // stay alive as long as the card can be clicked.
    MenuManagement* m = &menu;
    kit.Action(card, "OpenPrivacyPolicy", {0.3f, 0.36f}, {420.0f, 80.0f},
               {"GİZLİLİK POLİTİKASI", "PRIVACY POLICY", "КОНФИДЕНЦИАЛЬНОСТЬ", "PRIVACIDADE"}, false,
               [m] { m->OpenPrivacyPolicy(); }, 30);
    kit.Action(card, "OpenTermsOfUse", {0.7f, 0.36f}, {420.0f, 80.0f},
               {"KULLANIM KOŞULLARI", "TERMS OF USE", "УСЛОВИЯ", "TERMOS DE USO"}, false,
               [m] { m->OpenTermsOfUse(); }, 30);
    kit.Action(card, "DisagreeEula", {0.3f, 0.13f}, {420.0f, 110.0f}, {"REDDET", "DECLINE", "ОТКЛОНИТЬ", "RECUSAR"},
               false, [m] { m->DisagreeEula(); });
    // Accept hides the panel it sits on. The handle is tested after AcceptEULA has run, so a panel
    // that is gone by then is left alone.
    Ref<engine::GameObject> self(&panel);
    kit.Action(card, "AcceptEULA", {0.7f, 0.13f}, {420.0f, 110.0f}, {"KABUL ET", "ACCEPT", "ПРИНЯТЬ", "ACEITAR"}, true,
               [m, self] {
                   m->AcceptEULA();
                   if (self) self->SetActive(false);
               });
    panel.SetActive(false);
    menu.EULAPanel = Ref<engine::GameObject>(&panel);
    return panel;
}

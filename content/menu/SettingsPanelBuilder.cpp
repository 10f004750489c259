/*
 * Builds the settings card row by row and stores its controls in GameSettings, so that object can
 * read and recolour them later. The drop-down, the steering buttons and the back button call into
 * GameSettings, while the name field reports to the menu; the two switches get no listener here.
 * These callbacks hold plain pointers to both objects, which therefore have to outlive the card.
 * Starting values are set silently before the listeners are attached, so building the card
 * triggers no change.
 */
#include "content/menu/SettingsPanelBuilder.h"

#include "content/menu/MenuKit.h"
#include "game/data/Keys.h"
#include "game/data/Prefs.h"
#include "game/menu/MenuManagement.h"
#include "game/services/GameSettings.h"

#include "engine/core/GameObject.h"
#include "engine/core/TextAnchor.h"
#include "engine/render/Palette.h"
#include "engine/ui/Button.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"

#include <string>

using engine::Palette;
using engine::Ref;

namespace {

constexpr float kRowLeft = 0.08f;    // row captions start here (fraction of the card)
// Every control ends 120 units short of the card's right edge (fractions of the 1240-unit card).
constexpr float kSwitchX = 0.85f;
// Centre of the control: 0.734 of 1240 is about 910, and half of 420 more gives 1120, the common
// right edge.
constexpr float kFieldX = 0.734f;  // 420-unit drop-down and name field
// Centre of the first button, about 663; the third lies 372 further at 1035, and its half width of
// 85 ends at 1120 too.
constexpr float kFirstControlX = 0.5347f;  // three 170-unit buttons, 186 apart

// A row caption, left aligned.
void RowCaption(MenuKit& kit, engine::GameObject& card, const std::string& name, float y, const MenuKit::Words& words) {
    engine::Text& text = kit.Label(card, name, {kRowLeft, y}, {520.0f, 70.0f}, words, MenuKit::kBodySize, Palette::text);
    // With the pivot on the left edge, kRowLeft marks where the text begins, about 99 units in,
    // however long the translation is.
    text.rectTransform().pivot = {0.0f, 0.5f};
    text.alignment = engine::TextAnchor::MiddleLeft;
}

}  // namespace

SettingsPanelBuilder::Built SettingsPanelBuilder::Build(MenuKit& kit, engine::GameObject& canvas,
                                                        GameSettings& settings, MenuManagement& menu) {
    engine::GameObject& panel = MenuKit::Layer(canvas, "SettingsPanel", true);
    MenuKit::Fill(panel, MenuKit::kDim, 0.0f);
    engine::GameObject& card = MenuKit::Box(panel, "card", {0.5f, 0.5f}, {1240.0f, 900.0f}).gameObject();
    MenuKit::Fill(card, MenuKit::kCard, 36.0f);
    kit.Label(card, "title", {0.5f, 0.92f}, {800.0f, 90.0f}, {"AYARLAR", "SETTINGS", "НАСТРОЙКИ", "AJUSTES"},
              MenuKit::kTitleSize, Palette::text);

    // Heights as fractions of the 900-unit card, counted from the bottom: 0.12 between rows is 108
    // units.
    const float rows[] = {0.77f, 0.65f, 0.53f, 0.41f, 0.27f};
    RowCaption(kit, card, "effectsCaption", rows[0], {"SES EFEKTLERİ", "SOUND EFFECTS", "ЗВУКОВЫЕ ЭФФЕКТЫ", "EFEITOS SONOROS"});
    settings.EffectsToggle = Ref<engine::Toggle>(&MenuKit::Switch(card, "EffectsToggle", {kSwitchX, rows[0]}));
    RowCaption(kit, card, "musicCaption", rows[1], {"MÜZİK", "MUSIC", "МУЗЫКА", "MÚSICA"});
    settings.MusicToggle = Ref<engine::Toggle>(&MenuKit::Switch(card, "MusicToggle", {kSwitchX, rows[1]}));

    RowCaption(kit, card, "qualityCaption", rows[2], {"GRAFİK", "GRAPHICS", "ГРАФИКА", "GRÁFICOS"});
    engine::Dropdown& quality = MenuKit::Choice(card, "qualityLevel", {kFieldX, rows[2]}, {420.0f, 84.0f});
    // The position in this list is the drop-down's value, so reordering the options changes what a
    // value of 1 means below.
    quality.AddOptions({"LOW", "MEDIUM", "HIGH"});
    // The scene's value: medium, the first-run choice, so a fresh start changes nothing on screen.
    quality.SetValueWithoutNotify(1);
    GameSettings* gs = &settings;
    // The new index is dropped because OnDropDownChange takes no argument.
    quality.onValueChanged.AddListener([gs](int) { gs->OnDropDownChange(); });
    settings.qualityLevel = Ref<engine::Dropdown>(&quality);

    RowCaption(kit, card, "steeringCaption", rows[3], {"DİREKSİYON", "STEERING", "РУЛЬ", "DIREÇÃO"});
    const MenuKit::Words controls[] = {{"OKLAR", "ARROWS", "СТРЕЛКИ", "SETAS"},
                                       {"DİREKSİYON", "WHEEL", "РУЛЬ", "VOLANTE"},
                                       {"KAYDIRICI", "SLIDER", "ПОЛЗУНОК", "DESLIZE"}};
    // The index ties caption, button and ChangeController argument together, so the captions must
    // keep this order. Buttons are appended, so button i lands at index i only if the list was
    // empty before.
    for (int i = 0; i < 3; ++i) {
        engine::Button& button = kit.Action(card, "controlButtons" + std::to_string(i),
                                            {kFirstControlX + 0.15f * static_cast<float>(i), rows[3]}, {170.0f, 84.0f},
                                            controls[i], false, [gs, i] { gs->ChangeController(i); }, 30);
        settings.controlButtons.emplace_back(&button);
    }
    settings.defaultColor = MenuKit::kControl;
    settings.selectedColor = Palette::accent;

    RowCaption(kit, card, "nameCaption", rows[4], {"OYUNCU ADI", "PLAYER NAME", "ИМЯ ИГРОКА", "NOME DO JOGADOR"});
    engine::InputField& name = kit.Entry(card, "userNameInput", {kFieldX, rows[4]}, {420.0f, 84.0f},
                                         {"Adını yaz", "Your name", "Твоё имя", "Seu nome"});
    name.SetTextWithoutNotify(Prefs::Get(Keys::UserName));
    MenuManagement* m = &menu;
    // Fires when editing ends, so the menu gets the finished name and not each keystroke.
    name.onEndEdit.AddListener([m](const std::string& text) { m->SetUserName(text); });

    // The handler checks this reference before hiding the panel; the settings are saved first
    // either way.
    Ref<engine::GameObject> self(&panel);
    engine::Button& back = kit.Action(card, "SaveForBackButton", {0.5f, 0.09f}, {360.0f, 100.0f},
                                      {"KAYDET", "DONE", "ГОТОВО", "PRONTO"}, true, [gs, self] {
                                          gs->SaveForBackButton();
                                          if (self) self->SetActive(false);
                                      });
    panel.SetActive(false);
    return {Ref<engine::GameObject>(&panel), Ref<engine::Button>(&back)};
}

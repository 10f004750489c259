/*
 * Draws a driving licence card from rounded rectangles and labels and places it either in a
 * level's licence panel or on a menu screen of its own. Both entry points share Build, which
 * creates the card switched off, hands its pictures, stamps and close button to
 * DriverLicenseSystem and only then activates it. In a level, stamping requests reach the card
 * through a handler plugged into LicenseCardRequests; in the menu, a name editor below the card
 * passes the typed name to it.
 */
#include "content/menu/LicenseCardBuilder.h"

#include "content/menu/MenuKit.h"
#include "game/level/GameManagement.h"
#include "game/level/LicenseCardRequests.h"
#include "game/menu/MenuManagement.h"
#include "game/progression/DriverLicenseSystem.h"
#include "game/progression/StampAnimation.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/render/Color.h"
#include "engine/render/Palette.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

#include <string>

using engine::Palette;
using engine::Ref;

namespace {

// The card's own colours: paper, the issuing band, ink.
const glm::vec4 kPaper = engine::Color::Rgb(0xF3EBDD);
const glm::vec4 kBand = engine::Color::Rgb(0x2D5DA8);
const glm::vec4 kInk = engine::Color::Rgb(0x23262D);
const glm::vec4 kFaint = engine::Color::Rgb(0xC9BFAE);
const glm::vec4 kSkin = engine::Color::Rgb(0xE7B992);
const glm::vec4 kPhoto = engine::Color::Rgb(0xB8CBE0);

// What sets one stamp apart. field names the stamp object and prefixes the names of its parts:
// carOk gives carOkPlace, carOkRing and so on.
struct StampLook {
    const char* field;
    MenuKit::Words words;
    glm::vec4 colour;
    float tilt;  ///< degrees, each stamp lands a little askew
};

// The order must match the fields array in Build, which pairs entries by index; swapping two rows
// here alone would give a licence the look of another.
const StampLook kStamps[] = {
    {"carOk", {"OTOMOBİL", "CAR", "АВТО", "CARRO"}, engine::Color::Rgb(0xC8323C), -8.0f},
    {"busOk", {"OTOBÜS", "BUS", "АВТОБУС", "ÔNIBUS"}, engine::Color::Rgb(0x2F7D3A), 6.0f},
    {"romorkOk", {"RÖMORK", "TRAILER", "ПРИЦЕП", "REBOQUE"}, engine::Color::Rgb(0x7A3CA0), -4.0f},
    {"truckOk", {"KAMYON", "TRUCK", "ГРУЗОВИК", "CAMINHÃO"}, engine::Color::Rgb(0xB8641E), 9.0f},
};

engine::Image& Plain(engine::GameObject& parent, const std::string& name, glm::vec2 anchor, glm::vec2 size,
                     const glm::vec4& colour, float corner) {
    engine::Image& image = MenuKit::Fill(MenuKit::Box(parent, name, anchor, size).gameObject(), colour, corner);
    image.raycastTarget = false;  // only the card itself takes the press
    return image;
}

// A portrait drawn from shapes: shoulders, head, and hair — long for the female picture.
engine::GameObject& Portrait(engine::GameObject& photo, const std::string& name, bool female) {
    engine::GameObject& picture = MenuKit::Layer(photo, name, true);
    const glm::vec4 hair = female ? engine::Color::Rgb(0x6B3B1F) : engine::Color::Rgb(0x2B2118);
    const glm::vec4 shirt = female ? engine::Color::Rgb(0xC2466E) : engine::Color::Rgb(0x35507A);
    // Later siblings draw over earlier ones, so the long hair comes first, behind shoulders and
    // head, and the top hair last.
    if (female) Plain(picture, name + "HairBack", {0.5f, 0.5f}, {104.0f, 120.0f}, hair, 44.0f);
    Plain(picture, name + "Shoulders", {0.5f, 0.0f}, {150.0f, 70.0f}, shirt, 34.0f);
    Plain(picture, name + "Head", {0.5f, 0.6f}, {80.0f, 92.0f}, kSkin, 40.0f);
    Plain(picture, name + "Hair", {0.5f, 0.82f}, {female ? 92.0f : 84.0f, 34.0f}, hair, 17.0f);
    return picture;
}

}  // namespace

// Returns the component of a card that is wired and switched on. The listeners keep a plain
// pointer to it, which works because the component sits on the same card as the buttons and goes
// with them.
DriverLicenseSystem& LicenseCardBuilder::Build(engine::GameObject& parent, MenuKit& kit, glm::vec2 anchor) {
    engine::GameObject& card = MenuKit::Box(parent, "DriverLicenseSystem", anchor, kCardSize).gameObject();
    // Built inactive so that every field is wired before the card wakes.
    card.SetActive(false);
    MenuKit::Fill(card, kPaper, 26.0f);
    auto* system = card.AddComponent<DriverLicenseSystem>();
    auto* press = card.AddComponent<engine::Button>();
    // The X button below is bound to the same call with the same factor; which way the size
    // changes is decided inside changeScale.
    press->onClick.AddListener([system] { system->changeScale(kEnlargedScale); });

    engine::GameObject& band = Plain(card, "licenseBand", {0.5f, 1.0f}, {kCardSize.x, 78.0f}, kBand, 26.0f).gameObject();
    // The band is rounded by 26 like the card; this square-cornered strip along its lower edge
    // keeps that edge straight.
    Plain(band, "licenseBandEdge", {0.5f, 0.0f}, {kCardSize.x, 26.0f}, kBand, 0.0f);
    engine::Text& title = kit.Label(band, "licenseTitle", {0.5f, 0.5f}, {kCardSize.x - 60.0f, 60.0f},
                                    {"SÜRÜCÜ BELGESİ", "DRIVING LICENCE", "ВОДИТЕЛЬСКИЕ ПРАВА", "CARTEIRA DE MOTORISTA"},
                                    MenuKit::kBodySize, Palette::text);
    title.bold = true;

    // Left: the photograph and the name beneath it.
    engine::GameObject& photo =
        Plain(card, "licensePhoto", {0.2f, 0.53f}, {170.0f, 200.0f}, kPhoto, 10.0f).gameObject();
    system->maleImage = Ref<engine::GameObject>(&Portrait(photo, "maleImage", false));
    system->femaleImage = Ref<engine::GameObject>(&Portrait(photo, "femaleImage", true));
    system->femaleImage->SetActive(false);
    kit.Label(card, "licenseNameCaption", {0.2f, 0.19f}, {220.0f, 30.0f}, {"AD SOYAD", "NAME", "ИМЯ", "NOME"},
              MenuKit::kSmallSize - 6, engine::Color::WithAlpha(kInk, 0.6f));
    engine::Text& name = MenuKit::Value(card, "playerName", {0.2f, 0.1f}, {250.0f, 44.0f}, MenuKit::kBodySize, kInk);
    name.bold = true;
    // Long names shrink to fit the line of 250, down to size 18, instead of spilling out of it.
    name.resizeTextForBestFit = true;
    name.resizeTextMinSize = 18;
    name.resizeTextMaxSize = MenuKit::kBodySize;
    system->playerName = Ref<engine::Text>(&name);

    // Right: four places in two rows; a held licence's stamp covers its place.
    Ref<engine::GameObject>* fields[] = {&system->carOk, &system->busOk, &system->romorkOk, &system->truckOk};
    for (int i = 0; i < 4; ++i) {
        const StampLook& look = kStamps[i];
        // Column from i % 2, row from i < 2: car at (0.55, 0.6), bus at (0.80, 0.6), trailer at
        // (0.55, 0.25), truck at (0.80, 0.25).
        const glm::vec2 at{0.55f + 0.25f * static_cast<float>(i % 2), i < 2 ? 0.6f : 0.25f};
        engine::GameObject& place =
            Plain(card, std::string(look.field) + "Place", at, {136.0f, 112.0f}, kFaint, 14.0f).gameObject();
        Plain(place, std::string(look.field) + "PlaceInner", {0.5f, 0.5f}, {128.0f, 104.0f}, kPaper, 11.0f);
        kit.Label(place, std::string(look.field) + "PlaceCaption", {0.5f, 0.5f}, {124.0f, 40.0f}, look.words,
                  MenuKit::kSmallSize - 4, kFaint);

        // A sibling of the place, created after it at the same anchor, so it draws on top; 140 by
        // 116 against 136 by 112 overlaps it by 2 on each side before the tilt.
        engine::GameObject& stamp = MenuKit::Box(card, look.field, at, {140.0f, 116.0f}).gameObject();
        stamp.transform().SetLocalEulerAngles({0.0f, 0.0f, look.tilt});
        Plain(stamp, std::string(look.field) + "Ring", {0.5f, 0.5f}, {140.0f, 116.0f}, look.colour, 22.0f);
        // The face is 12 smaller than the ring in both directions, which leaves a coloured rim of
        // 6.
        Plain(stamp, std::string(look.field) + "Face", {0.5f, 0.5f}, {128.0f, 104.0f},
              engine::Color::Rgb(0xF8F1E4), 17.0f);
        Plain(stamp, std::string(look.field) + "Bar", {0.5f, 0.5f}, {128.0f, 44.0f}, look.colour, 0.0f);
        engine::Text& word = kit.Label(stamp, std::string(look.field) + "Word", {0.5f, 0.5f}, {124.0f, 40.0f},
                                       look.words, MenuKit::kSmallSize - 2, engine::Color::Rgb(0xF8F1E4));
        word.bold = true;
        auto* animation = stamp.AddComponent<StampAnimation>();
        // The stamp turns through 24 degrees as it lands: the car stamp goes from -32 to its
        // resting -8.
        animation->startTilt = look.tilt - 24.0f;
        animation->endTilt = look.tilt;
        animation->SetEnabled(false);
        stamp.SetActive(false);
        *fields[i] = Ref<engine::GameObject>(&stamp);
    }

    engine::Button& close = MenuKit::IconButton(card, "driverLicenseClose", {1.0f, 1.0f}, 64.0f, "X",
                                                [system] { system->changeScale(kEnlargedScale); });
    close.gameObject().SetActive(false);
    system->driverLicenseClose = Ref<engine::GameObject>(&close.gameObject());
    // Has to stay last, after the fields above are set. Under an inactive parent the card still
    // waits until that parent is shown. Fields a caller sets on the returned component come after
    // this line.
    card.SetActive(true);
    return *system;
}

// Puts the card into the level's licence panel and connects it to stamping requests. Returns null,
// after logging an error, if the level has no such panel; no handler is plugged in then.
DriverLicenseSystem* LicenseCardBuilder::AddToLevel(GameManagement& level, languageManager* words) {
    if (!level.driverLicensePanel) {
        engine::Log::Error("LicenseCardBuilder: the level has no \"driverLicensePanel\" for the licence card");
        return nullptr;
    }
    engine::GameObject& panel = *level.driverLicensePanel;
    // The panel's own card and title make room: the licence card is the panel's content.
    if (engine::Transform* frame = panel.transform().Find(panel.name + "Card"))
        engine::RectTransform::Of(frame->gameObject()).sizeDelta = {kCardSize.x + 120.0f, kCardSize.y + 220.0f};
    if (engine::Transform* heading = panel.transform().Find("driverLicenseTitle"))
        engine::RectTransform::Of(heading->gameObject()).Pin({0.5f, 0.5f}, {600.0f, 80.0f}, {0.0f, 250.0f});
    MenuKit kit(words);
    DriverLicenseSystem& card = Build(panel, kit, {0.5f, 0.5f});
    // The frame is made 220 taller than the card; with both centred, lowering the card by 30
    // leaves 140 above it for the heading and 80 below.
    engine::RectTransform::Of(card.gameObject()).anchoredPosition = {0.0f, -30.0f};
    // The handler outlives this call and may outlive the card, so it holds a Ref that can be
    // tested; a late request is then logged instead of reaching a destroyed component.
    const Ref<DriverLicenseSystem> system(&card);
    LicenseCardRequests::Plug([system](const std::string& key) {
        if (system) system->OpenLicense(key);
        else engine::Log::Warning("LicenseCardBuilder: the licence card is gone, " + key + " not stamped");
    });
    return &card;
}

// Builds the menu's licence screen with the card, the name editor and a close button, and puts the
// button that opens it on the main menu. Returns the screen.
engine::GameObject& LicenseCardBuilder::AddToMenu(engine::GameObject& canvas, engine::GameObject& mainMenu,
                                                  MenuKit& kit, MenuManagement& menu) {
    engine::GameObject& screen = MenuKit::Layer(canvas, "driverLicenseMenuPanel", false);
    MenuKit::Fill(screen, MenuKit::kDim, 0.0f);
    DriverLicenseSystem& card = Build(screen, kit, {0.5f, 0.58f});
    // The menu and the card share one name line, so a name written through either appears on the
    // card.
    menu.userNameInDriverLicense = card.playerName;

    // The name editor under the card.
    engine::GameObject& editor = MenuKit::Box(screen, "userNameEditor", {0.5f, 0.2f}, {900.0f, 120.0f}).gameObject();
    engine::InputField& field = kit.Entry(editor, "userNameEditField", {0.32f, 0.5f}, {520.0f, 90.0f},
                                          {"Yeni isim", "New name", "Новое имя", "Novo nome"});
    field.characterLimit = 16;  // what the card's name line holds
    engine::InputField* entry = &field;
    DriverLicenseSystem* system = &card;
    kit.Action(editor, "ReEnterName", {0.82f, 0.5f}, {260.0f, 90.0f}, {"KAYDET", "SAVE", "СОХРАНИТЬ", "SALVAR"}, true,
               [system, entry] { system->ReEnterName(entry->text()); });
    engine::Text& shown = MenuKit::Value(screen, "userNameTextEditPanel", {0.5f, 0.29f}, {700.0f, 50.0f},
                                         MenuKit::kBodySize, Palette::text);
    card.userNameTextEditPanel = Ref<engine::Text>(&shown);
    engine::Text& warning = kit.Label(screen, "userNameEmptyWarning", {0.5f, 0.11f}, {900.0f, 50.0f},
                                      {"Bir isim girin", "Please enter a name", "Введите имя", "Digite um nome"},
                                      MenuKit::kBodySize, Palette::negative);
    warning.gameObject().SetActive(false);
    card.userNameEmptyWarning = Ref<engine::GameObject>(&warning.gameObject());

    // Both the close button and the main menu's button keep this pointer, so the screen must exist
    // as long as the main menu does. Closing only hides it; the card is not rebuilt.
    engine::GameObject* shownScreen = &screen;
    MenuKit::IconButton(screen, "CloseDriverLicense", {0.95f, 0.92f}, 90.0f, "X",
                        [shownScreen] { shownScreen->SetActive(false); });
    kit.Action(mainMenu, "OpenDriverLicense", {0.08f, 0.72f}, {240.0f, 80.0f},
               {"EHLİYET", "LICENCE", "ПРАВА", "CARTEIRA"}, false, [shownScreen] { shownScreen->SetActive(true); },
               MenuKit::kSmallSize);
    return screen;
}

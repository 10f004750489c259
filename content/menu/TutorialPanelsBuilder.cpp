#include "content/menu/TutorialPanelsBuilder.h"

#include "content/menu/MenuKit.h"
#include "game/data/Keys.h"
#include "game/data/Prefs.h"
#include "game/menu/BackButtonManager.h"
#include "game/menu/LevelGrid.h"
#include "game/menu/MenuManagement.h"
#include "game/menu/TutorialSystem.h"
#include "game/menu/stageChange.h"
#include "game/services/languageManager.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/render/Palette.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

#include <string>

using engine::Palette;
using engine::Ref;
using Object = Ref<engine::GameObject>;

namespace {

constexpr float kHintCorner = 28.0f;  ///< canvas units, the hints' rounder look
constexpr int kHintSize = 34;         ///< hint text, between body and button size

void Show(const Object& object, bool active) {
    if (object) object->SetActive(active);
}

// A word of the dictionary as a fixed label's four texts. A missing word is a content error: the
// label shows its key, so the gap is seen and not a blank card.
MenuKit::Words Dictionary(const languageManager& words, const std::string& key) {
    for (const Word& w : words.wordList)
        if (w.key == key) return {w.Tr, w.Eng, w.Ru, w.Pt};
    engine::Log::Error("Menu tutorial: the dictionary has no word \"" + key + "\"; the label shows the key.");
    return {key, key, key, key};
}

// A full-screen step: dimmed, so nothing else takes a finger until its card is done.
engine::GameObject& Card(engine::GameObject& tour, const std::string& name, glm::vec2 size) {
    engine::GameObject& panel = MenuKit::Layer(tour, name, false);
    MenuKit::Fill(panel, MenuKit::kDim, 0.0f);
    engine::GameObject& card = MenuKit::Box(panel, "card", {0.5f, 0.5f}, size).gameObject();
    MenuKit::Fill(card, MenuKit::kCard, 36.0f);
    return panel;
}

// A hint beside the control it is about: a bubble with a pointer towards `pointer` (a glyph), and
// no dimming, so the control itself stays free. The bubble takes no touches either.
engine::GameObject& Hint(MenuKit& kit, engine::GameObject& tour, const std::string& name, glm::vec2 anchor,
                         glm::vec2 position, glm::vec2 size, const MenuKit::Words& words, const char* pointer,
                         glm::vec2 pointerAt) {
    engine::GameObject& layer = MenuKit::Layer(tour, name, false);
    engine::GameObject& bubble = MenuKit::Box(layer, "bubble", anchor, size, position).gameObject();
    MenuKit::Fill(bubble, Palette::accent, kHintCorner).raycastTarget = false;
    engine::Text& text = kit.Label(bubble, "text", {0.5f, 0.5f}, {size.x - 48.0f, size.y - 20.0f}, words,
                                   kHintSize, Palette::panel);
    text.bold = true;
    engine::Text& mark = MenuKit::Value(bubble, "pointer", pointerAt, {80.0f, 80.0f}, 64, Palette::accent);
    mark.text = pointer;
    return layer;
}

engine::Button& GenderButton(MenuKit& kit, engine::GameObject& card, int gender, float x,
                             const MenuKit::Words& words, const Ref<TutorialSystem>& tour) {
    return kit.Action(card, "SetGender" + std::to_string(gender), {x, 0.4f}, {300.0f, 90.0f}, words, false,
                      [tour, gender] {
                          if (tour) tour->SetGender(gender);
                      });
}

// The small ring that marks the chosen gender, on the button's left.
Object ChoiceMark(engine::Button& button) {
    engine::GameObject& mark =
        MenuKit::Box(button.gameObject(), "chosen", {0.0f, 0.5f}, {28.0f, 28.0f}, {22.0f, 0.0f}).gameObject();
    MenuKit::Fill(mark, Palette::positive, 14.0f).raycastTarget = false;
    mark.SetActive(false);
    return Object(&mark);
}

void NamePanel(MenuKit& kit, engine::GameObject& tour, TutorialSystem& t, MenuManagement& menu,
               const languageManager& words) {
    engine::GameObject& panel = Card(tour, "userNameAndGenderPanel", {1100.0f, 720.0f});
    engine::GameObject& card = panel.transform().Find("card")->gameObject();
    kit.Label(card, "title", {0.5f, 0.86f}, {1000.0f, 90.0f}, Dictionary(words, "TutorialNameTitle"),
              MenuKit::kTitleSize, Palette::accent);
    kit.Label(card, "text", {0.5f, 0.74f}, {960.0f, 60.0f}, Dictionary(words, "TutorialNameText"),
              MenuKit::kBodySize, Palette::textMuted)
        .bold = false;
    engine::InputField& field = kit.Entry(card, "userNameField", {0.5f, 0.58f}, {640.0f, 96.0f},
                                          Dictionary(words, "TutorialNameHint"));
    field.characterLimit = 16;  // what the licence card's name line holds
    TutorialSystem* tp = &t;
    MenuManagement* m = &menu;
    field.onEndEdit.AddListener([tp, m](const std::string&) {
        tp->SaveUserNameOnEditEnd();
        if (tp->userName.empty()) return;
        m->userName = tp->userName;
        m->OnEditEnd(tp->userName);
    });

    const Ref<TutorialSystem> self(&t);
    engine::Button& male = GenderButton(kit, card, 0, 0.34f, Dictionary(words, "TutorialMale"), self);
    engine::Button& female = GenderButton(kit, card, 1, 0.66f, Dictionary(words, "TutorialFemale"), self);
    const Object maleMark = ChoiceMark(male), femaleMark = ChoiceMark(female);
    male.onClick.AddListener([maleMark, femaleMark] {
        Show(maleMark, true);
        Show(femaleMark, false);
    });
    female.onClick.AddListener([maleMark, femaleMark] {
        Show(femaleMark, true);
        Show(maleMark, false);
    });
    // "Gender" reads 0 until a button is tapped: the male picture, so that one starts marked.
    Show(Prefs::Get(Keys::Gender) == 0 ? maleMark : femaleMark, true);

    engine::Text& empty =
        kit.Label(card, "userNameEmptyText", {0.5f, 0.26f}, {900.0f, 50.0f},
                  Dictionary(words, "TutorialNameEmpty"), MenuKit::kBodySize, Palette::negative);
    empty.gameObject().SetActive(false);
    kit.Action(card, "CloseUserNameAndGenderPanel", {0.5f, 0.11f}, {420.0f, 100.0f},
               Dictionary(words, "TutorialContinue"), true, [tp] { tp->CloseUserNameAndGenderPanel(); });

    t.userNameAndGenderPanel = Object(&panel);
    t.userNameField = Ref<engine::InputField>(&field);
    t.userNameEmptyText = Ref<engine::Text>(&empty);
}

void WelcomePanel(MenuKit& kit, engine::GameObject& tour, TutorialSystem& t, const languageManager& words) {
    engine::GameObject& panel = Card(tour, "garagePanelInfo", {1100.0f, 520.0f});
    engine::GameObject& card = panel.transform().Find("card")->gameObject();
    engine::Text& welcome = MenuKit::Value(card, "welcomeText", {0.5f, 0.6f}, {960.0f, 260.0f},
                                           MenuKit::kBodySize + 4, Palette::text);
    welcome.bold = false;
    welcome.lineSpacing = 1.15f;
    const Object self(&panel);
    TutorialSystem* tp = &t;
    kit.Action(card, "garagePanelInfoButton", {0.5f, 0.15f}, {420.0f, 100.0f},
               Dictionary(words, "TutorialGotIt"), true, [self, tp] {
                   Show(self, false);
                   Show(tp->cameraMovementPanelInfo, true);
               });
    t.garagePanelInfo = self;
    t.welcomeText = Ref<engine::Text>(&welcome);
}

void CameraHint(MenuKit& kit, engine::GameObject& tour, TutorialSystem& t, const languageManager& words) {
    // At the top, clear of the car: the player drags across the showroom under it, the pointer
    // showing the gesture.
    engine::GameObject& hint =
        Hint(kit, tour, "cameraMovementPanelInfo", {0.5f, 1.0f}, {0.0f, -190.0f}, {1000.0f, 130.0f},
             Dictionary(words, "TutorialCamera"), "\u2194", {0.5f, -0.55f});
    TutorialSystem* tp = &t;
    engine::Button& done =
        kit.Action(hint, "CompleteCameraMovement", {0.5f, 1.0f}, {320.0f, 90.0f},
                   Dictionary(words, "TutorialGotIt"), false, [tp] { tp->CompleteCameraMovement(); });
    done.GetComponent<engine::RectTransform>()->anchoredPosition = {
        690.0f, -190.0f};  // beside the bubble, clear of the car
    t.cameraMovementPanelInfo = Object(&hint);
}

// The season page asks every frame while it shows whether the tour waits for its hint; the page
// forgets a hand-off once made, so an unanswered one is handed over again for the next frame.
void ArmChooseHint(const Ref<stageChange>& stage) {
    stage->tutorialChoosePanel = [stage] {
        TutorialSystem* t = TutorialSystem::instance.get();
        if (t && t->isTutorial) {
            t->OpenChoosePanel();
            TutorialSystem::instance = {};
            return;
        }
        if (stage) ArmChooseHint(stage);
    };
}

}  // namespace

Ref<TutorialSystem> TutorialPanelsBuilder::Build(MenuKit& kit, engine::GameObject& canvas,
                                                 MenuManagement& menu, BackButtonManager& back,
                                                 const Ref<stageChange>& stage, const Ref<LevelGrid>& grid,
                                                 languageManager& words) {
    engine::GameObject* controller = engine::GameObject::Create("TutorialSystem", menu.gameObject().scene());
    controller->transform().SetParent(&menu.transform(), false);
    TutorialSystem& t = *controller->AddComponent<TutorialSystem>();
    const Ref<TutorialSystem> tour(&t);

    // No picture of its own: between the steps the menu under it stays usable.
    engine::GameObject& layer = MenuKit::Layer(canvas, "tutorialCanvas", false);
    t.tutorialCanvas = Object(&layer);
    NamePanel(kit, layer, t, menu, words);
    WelcomePanel(kit, layer, t, words);
    CameraHint(kit, layer, t, words);
    // PLAY sits bottom centre, 200 units right of the middle; CAREER is the left mode card.
    t.playPanelInfo =
        Object(&Hint(kit, layer, "playPanelInfo", {0.5f, 0.0f}, {200.0f, 250.0f}, {620.0f, 120.0f},
                     Dictionary(words, "TutorialPlay"), "\u25BC", {0.5f, -0.45f}));
    t.usePanel = Object(&Hint(kit, layer, "usePanel", {0.2f, 0.0f}, {0.0f, 60.0f}, {560.0f, 120.0f},
                              Dictionary(words, "TutorialUse"), "\u25B2", {0.5f, 1.45f}));
    // Level 1 is the first button of the page, left of the page's middle: the hint stands left of it.
    t.chooseLevelPanel =
        Object(&Hint(kit, layer, "chooseLevelPanel", {0.17f, 0.51f}, {0.0f, 0.0f}, {520.0f, 130.0f},
                     Dictionary(words, "TutorialChooseLevel"), "\u25B6", {1.02f, 0.5f}));

    const Object playHint = t.playPanelInfo, useHint = t.usePanel;
    if (menu.playButton)
        menu.playButton->onClick.AddListener([tour, playHint, useHint] {
            if (!tour || !tour->isTutorial || !playHint || !playHint->activeSelf()) return;
            Show(playHint, false);
            Show(useHint, true);
        });
    if (menu.carrierButton) menu.carrierButton->onClick.AddListener([useHint] { Show(useHint, false); });
    const Ref<engine::Button> firstLevel =
        grid && !grid->levelButtons.empty() ? grid->levelButtons.front() : Ref<engine::Button>{};
    if (firstLevel) {
        const Object tourLayer = t.tutorialCanvas;
        firstLevel->onClick.AddListener([tour, tourLayer] {
            if (!tour || !tour->isTutorial) return;
            tour->FinishTutorial();
            Show(tourLayer, false);
        });
    }

    menu.parts.initializeTutorial = [tour] {
        if (tour) tour->InitializeTutorial();
    };
    menu.parts.endTutorial = [tour] {
        if (tour) tour->isTutorial = false;
    };
    // The controller itself, not the class-wide one: the season page clears that after its hint.
    back.isTutorialRunning = [tour] { return tour && tour->isTutorial; };
    if (stage) ArmChooseHint(stage);
    return tour;
}

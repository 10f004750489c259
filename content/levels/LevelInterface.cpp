#include "content/levels/LevelInterface.h"

#include "game/level/GameManagement.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/EventTrigger.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"

#include <functional>
#include <string>

namespace {

using engine::Ref;

engine::RectTransform& Box(engine::GameObject& parent, const std::string& name, glm::vec2 anchor, glm::vec2 size,
                           glm::vec2 position = {0.0f, 0.0f}) {
    engine::RectTransform& rt = engine::RectTransform::Of(parent).CreateChild(name);
    rt.Pin(anchor, size, position);
    return rt;
}

engine::GameObject& Panel(engine::GameObject& parent, const std::string& name, bool active) {
    engine::RectTransform& rt = engine::RectTransform::Of(parent).CreateChild(name);
    rt.Stretch();
    rt.gameObject().SetActive(active);
    return rt.gameObject();
}

engine::Text* Label(engine::GameObject& parent, const std::string& name, glm::vec2 anchor, glm::vec2 size,
                    const std::string& text) {
    auto* label = Box(parent, name, anchor, size).gameObject().AddComponent<engine::Text>();
    label->text = text;
    return label;
}

engine::Slider* Bar(engine::GameObject& parent, const std::string& name, glm::vec2 anchor, glm::vec2 size) {
    engine::RectTransform& rt = Box(parent, name, anchor, size);
    rt.gameObject().AddComponent<engine::Image>();
    engine::RectTransform& fill = rt.CreateChild("Fill");
    fill.Stretch();
    fill.gameObject().AddComponent<engine::Image>();
    auto* bar = rt.gameObject().AddComponent<engine::Slider>();
    bar->fillRect = Ref<engine::RectTransform>(&fill);
    return bar;
}

// A control held with a finger: `down` on press, `up` on release (a pedal, a steering button).
engine::GameObject& Hold(engine::GameObject& parent, const std::string& name, glm::vec2 anchor, glm::vec2 size,
                         std::function<void()> down, std::function<void()> up) {
    engine::GameObject& object = Box(parent, name, anchor, size).gameObject();
    object.AddComponent<engine::Image>();
    auto* trigger = object.AddComponent<engine::EventTrigger>();
    trigger->onPointerDown.AddListener([down](engine::PointerEventData&) { down(); });
    trigger->onPointerUp.AddListener([up](engine::PointerEventData&) { up(); });
    return object;
}

}  // namespace

engine::GameObject* LevelInterface::Build(engine::Scene& scene, GameManagement& level) {
    engine::GameObject* canvasObject = engine::GameObject::Create("Canvas", &scene);
    canvasObject->AddComponent<engine::Canvas>();
    canvasObject->AddComponent<engine::CanvasScaler>();
    engine::RectTransform::Of(*canvasObject);
    engine::GameObject& canvas = *canvasObject;
    GameManagement* lv = &level;

    engine::GameObject& gameScreen = Panel(canvas, "gameScreen", true);
    level.gameScreen = Ref<engine::GameObject>(&gameScreen);

    // Lever: D at the top, P at the bottom, as the value grows downwards.
    engine::Slider* lever = Bar(gameScreen, "gearSlider", {0.92f, 0.3f}, {120.0f, 420.0f});
    lever->direction = engine::Slider::Direction::TopToBottom;
    lever->SetMinValue(0.0f);
    lever->SetMaxValue(3.0f);
    lever->SetWholeNumbers(true);
    lever->SetValueWithoutNotify(0.0f);
    level.gearSlider = Ref<engine::Slider>(lever);
    for (int i = 0; i < 4; ++i) {
        engine::GameObject& image =
            Box(lever->gameObject(), "gearActiveImages" + std::to_string(i), {1.2f, 1.0f - i / 3.0f}, {60.0f, 60.0f})
                .gameObject();
        image.AddComponent<engine::Image>();
        image.SetActive(i == 0);
        level.gearActiveImages.emplace_back(&image);
    }

    engine::GameObject& pedals = Panel(gameScreen, "pedals", true);
    Hold(pedals, "gas", {0.82f, 0.12f}, {180.0f, 260.0f}, [lv] { lv->gas(); }, [lv] { lv->gasKes(); });
    Hold(pedals, "fren", {0.7f, 0.1f}, {220.0f, 180.0f}, [lv] { lv->fren(); }, [lv] { lv->frenKes(); });
    level.gameFinishObjects.emplace_back(&pedals);
    level.gameFinishObjects.emplace_back(&lever->gameObject());

    // Steering buttons (control 0); the wheel and the slider controls arrive with their own work.
    engine::GameObject& buttons = Panel(gameScreen, "controllerList0", true);
    Hold(buttons, "sol", {0.08f, 0.15f}, {200.0f, 200.0f}, [lv] { lv->sol(); }, [lv] { lv->duz(); });
    Hold(buttons, "sag", {0.22f, 0.15f}, {200.0f, 200.0f}, [lv] { lv->sag(); }, [lv] { lv->duz(); });
    level.controllerList.emplace_back(&buttons);
    level.gameFinishObjects.emplace_back(&buttons);

    // Star bar: the three segments lie side by side, one-star on the left.
    engine::GameObject& starBar = Box(gameScreen, "starBar", {0.5f, 0.95f}, {600.0f, 40.0f}).gameObject();
    level.starBar = Ref<engine::GameObject>(&starBar);
    level.timerParentSlider = Ref<engine::Slider>(Bar(starBar, "timerParentSlider", {0.5f, 0.5f}, {600.0f, 40.0f}));
    level.oneStarSlider = Ref<engine::Slider>(Bar(starBar, "oneStarSlider", {0.17f, 0.5f}, {200.0f, 40.0f}));
    level.twoStarSlider = Ref<engine::Slider>(Bar(starBar, "twoStarSlider", {0.5f, 0.5f}, {200.0f, 40.0f}));
    level.threeStarSlider = Ref<engine::Slider>(Bar(starBar, "threeStarSlider", {0.83f, 0.5f}, {200.0f, 40.0f}));
    for (auto* name : {"twoStarKayan", "threeStarKayan"}) {
        engine::GameObject& mark = Box(starBar, name, {0.5f, 0.0f}, {40.0f, 40.0f}).gameObject();
        mark.AddComponent<engine::Image>();
        mark.SetActive(false);
        (std::string(name) == "twoStarKayan" ? level.twoStarKayan : level.threeStarKayan) = Ref<engine::GameObject>(&mark);
    }
    level.hellModeTimer = Ref<engine::Slider>(Bar(gameScreen, "hellModeTimer", {0.5f, 0.95f}, {600.0f, 40.0f}));
    level.hellModeTimer->gameObject().SetActive(false);
    level.timerText = Ref<engine::Text>(Label(gameScreen, "timerText", {0.5f, 0.89f}, {200.0f, 60.0f}, "0"));
    engine::GameObject& lastTen = Box(gameScreen, "lastTenSec", {0.5f, 0.83f}, {300.0f, 50.0f}).gameObject();
    lastTen.AddComponent<engine::Image>();
    lastTen.SetActive(false);
    level.lastTenSec = Ref<engine::GameObject>(&lastTen);
    level.levelText = Ref<engine::Text>(Label(gameScreen, "levelText", {0.06f, 0.94f}, {160.0f, 60.0f}, ""));

    engine::GameObject& help = Box(gameScreen, "parkGearHelp", {0.5f, 0.7f}, {500.0f, 80.0f}).gameObject();
    help.AddComponent<engine::Image>();
    help.SetActive(false);
    level.parkGearHelp = Ref<engine::GameObject>(&help);
    engine::GameObject& next = Box(gameScreen, "goToNextSpot", {0.5f, 0.62f}, {500.0f, 80.0f}).gameObject();
    next.SetActive(false);
    level.goToNextSpot = Ref<engine::GameObject>(&next);

    // The hold display of the spots: child 0 the radial fill, child 1 the text.
    engine::GameObject& hold = Box(gameScreen, "sensorOnay", {0.5f, 0.5f}, {160.0f, 160.0f}).gameObject();
    hold.AddComponent<engine::CanvasGroup>();
    auto* fill = Box(hold, "fill", {0.5f, 0.5f}, {160.0f, 160.0f}).gameObject().AddComponent<engine::Image>();
    fill->type = engine::Image::Type::Filled;
    fill->fillMethod = engine::Image::FillMethod::Radial360;
    Label(hold, "text", {0.5f, 0.5f}, {160.0f, 60.0f}, "");
    hold.SetActive(false);

    engine::GameObject& countDown = Box(canvas, "countDownObject", {0.5f, 0.5f}, {600.0f, 200.0f}).gameObject();
    countDown.AddComponent<engine::Image>();
    level.countDownObject = Ref<engine::GameObject>(&countDown);
    level.countDownText = Ref<engine::Text>(Label(countDown, "countDownText", {0.5f, 0.5f}, {600.0f, 200.0f}, ""));

    engine::GameObject& paused = Panel(canvas, "pausedPanel", false);
    paused.AddComponent<engine::Image>();
    level.pausedPanel = Ref<engine::GameObject>(&paused);
    engine::GameObject& cont = Panel(canvas, "continuePanel", false);
    level.continuePanel = Ref<engine::GameObject>(&cont);

    engine::GameObject& finish = Panel(canvas, "finishScreen", false);
    finish.AddComponent<engine::Image>();
    level.finishScreen = Ref<engine::GameObject>(&finish);
    engine::GameObject& success = Panel(finish, "successGroup", true);
    level.successGroup = Ref<engine::GameObject>(&success);
    level.failGroup = Ref<engine::GameObject>(&Panel(finish, "failGroup", false));
    for (int i = 0; i < 3; ++i) {
        engine::GameObject& star =
            Box(success, "stars" + std::to_string(i), {0.4f + 0.1f * i, 0.7f}, {120.0f, 120.0f}).gameObject();
        star.AddComponent<engine::Image>();
        star.SetActive(false);
        level.stars.emplace_back(&star);
    }
    level.coinText = Ref<engine::Text>(Label(success, "coinText", {0.5f, 0.5f}, {300.0f, 80.0f}, ""));
    level.progressText = Ref<engine::Text>(Label(success, "progressText", {0.5f, 0.4f}, {300.0f, 60.0f}, ""));
    level.progressBar = Ref<engine::Slider>(Bar(success, "progressBar", {0.5f, 0.34f}, {600.0f, 30.0f}));

    engine::GameObject& fade = Panel(canvas, "fadePanel", true);
    fade.AddComponent<engine::Image>()->raycastTarget = false;
    auto* fadeGroup = fade.AddComponent<engine::CanvasGroup>();
    fadeGroup->blocksRaycasts = false;
    level.fadePanel = Ref<engine::CanvasGroup>(fadeGroup);
    return &hold;
}

/*
 * Builds the fuel part of a level's screen: a gauge under gameScreen, and two full-screen cards
 * under canvas for an empty tank and for too few coins. The gauge's bar and text carry tags, while
 * the cards are stored in fields of the GameManagement, which gives the level a handle on each.
 * Button clicks go straight to methods of that same object.
 */
#include "content/levels/FuelInterface.h"

#include "content/levels/LevelKit.h"

#include "game/level/GameManagement.h"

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

namespace {

using engine::Palette;
using engine::Ref;

// The level interface's kit: canvas units at the 1920×1080 reference.
constexpr int kCaptionSize = 40;
constexpr int kTitleSize = 72;
using LevelKit::Box;
using LevelKit::kControl;
using LevelKit::kCorner;
using LevelKit::kPanel;
using LevelKit::Words;


// Returns the image so that a caller can go on adjusting it, as the gauge does to turn
// raycastTarget off.
engine::Image& Look(engine::GameObject& object, const glm::vec4& colour, float corner = kCorner) {
    auto* image = object.AddComponent<engine::Image>();
    image->colour = colour;
    image->cornerRadius = corner;
    return *image;
}

void Action(engine::GameObject& parent, const std::string& name, glm::vec2 anchor, const std::string& words,
            const glm::vec4& colour, std::function<void()> click) {
    engine::GameObject& object = Box(parent, name, anchor, {380.0f, 100.0f}).gameObject();
    Look(object, colour);
    Words(object, name + "Text", {0.5f, 0.5f}, {380.0f, 100.0f}, words, kCaptionSize);
    // `click` was passed by value, so it can be moved into the listener and is not used again
    // here.
    object.AddComponent<engine::Button>()->onClick.AddListener(std::move(click));
}

// A centred card over the dimmed level, hidden until the level shows it.
engine::GameObject& Card(engine::GameObject& canvas, const std::string& name) {
    engine::RectTransform& rt = engine::RectTransform::Of(canvas).CreateChild(name);
    rt.Stretch();
    engine::GameObject& panel = rt.gameObject();
    // The dimming layer fills the whole canvas, hence a corner radius of 0 in place of the
    // default.
    Look(panel, engine::Color::WithAlpha(engine::Color::black, 0.5f), 0.0f);
    Look(Box(panel, name + "Card", {0.5f, 0.5f}, {820.0f, 500.0f}).gameObject(),
         engine::Color::WithAlpha(Palette::panel, 0.92f), 32.0f);
    // Switching off the panel also hides whatever is added beneath it later, so Build can fill the
    // card without it showing.
    panel.SetActive(false);
    return panel;
}

}  // namespace

void FuelInterface::Build(engine::GameObject& canvas, engine::GameObject& gameScreen, GameManagement& level) {
    // The button lambdas copy this pointer and run long after Build has returned, so the level
    // must outlive the buttons.
    GameManagement* lv = &level;

    // Under the level badge on the left: a fuel-coloured bar with its litres.
    engine::GameObject& gauge = Box(gameScreen, "fuelGauge", {0.06f, 0.7f}, {200.0f, 70.0f}).gameObject();
    Look(gauge, kPanel);
    engine::RectTransform& barRect = Box(gauge, "gasolineSlider", {0.5f, 0.3f}, {170.0f, 16.0f});
    barRect.gameObject().tag = "GasolineSlider";
    Look(barRect.gameObject(), engine::Color::WithAlpha(Palette::panelBorder, 0.9f), 8.0f).raycastTarget = false;
    engine::RectTransform& fill = barRect.CreateChild("Fill");
    fill.Stretch();
    Look(fill.gameObject(), Palette::coin, 8.0f).raycastTarget = false;
    auto* bar = barRect.gameObject().AddComponent<engine::Slider>();
    // The slider needs the fill's rectangle to show its value, so the fill has to be created
    // first.
    bar->fillRect = Ref<engine::RectTransform>(&fill);
    // The gauge only displays the fuel; the player must not be able to drag it.
    bar->interactable = false;
    Words(gauge, "selectedCarGasolineTextMenu", {0.5f, 0.7f}, {180.0f, 36.0f}, "", 28).gameObject().tag = "GasolineText";

    engine::GameObject& empty = Card(canvas, "fuelEmptyPanel");
    level.fuelEmptyPanel = Ref<engine::GameObject>(&empty);
    // The parent is the full-screen panel, not the card, so anchors are fractions of the whole
    // canvas. At 1080 units high, the 500-unit card covers about 0.27 to 0.73, and text or buttons
    // have to stay within that.
    Words(empty, "fuelEmptyTitle", {0.5f, 0.64f}, {760.0f, 90.0f}, "OUT OF FUEL", kTitleSize, Palette::negative);
    Words(empty, "fuelEmptyText", {0.5f, 0.56f}, {760.0f, 50.0f}, "Fill the tank to drive on", kCaptionSize,
          Palette::textMuted);
    // A step of 0.1 between buttons is 108 units at the reference height, leaving 8 units between
    // two buttons 100 high.
    Action(empty, "BuyGasoline", {0.5f, 0.46f}, "FILL FOR COINS", Palette::coin, [lv] { lv->BuyGasoline(); });
    Action(empty, "ShowRewardedForGasoline", {0.5f, 0.36f}, "WATCH A VIDEO", Palette::positive,
           [lv] { lv->ShowRewardedForGasoline(); });

    engine::GameObject& poor = Card(canvas, "enoughMoneyForGasPanel");
    level.enoughMoneyForGasPanel = Ref<engine::GameObject>(&poor);
    Words(poor, "enoughMoneyTitle", {0.5f, 0.62f}, {760.0f, 90.0f}, "NOT ENOUGH COINS", kTitleSize, Palette::negative);
    Action(poor, "enoughMoneyVideo", {0.5f, 0.46f}, "WATCH A VIDEO", Palette::positive,
           [lv] { lv->ShowRewardedForGasoline(); });
    Action(poor, "enoughMoneyMenu", {0.5f, 0.36f}, "MENU", kControl, [lv] { lv->ReturnToMenu(); });
}

#include "content/levels/SteeringControls.h"

#include "content/levels/LevelKit.h"

#include "game/level/GameManagement.h"
#include "game/vehicle/SteeringWheel.h"

#include "engine/core/GameObject.h"
#include "engine/core/TextAnchor.h"
#include "engine/render/Color.h"
#include "engine/render/Palette.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"

#include <string>

namespace {

using engine::Palette;
using engine::Ref;

// Sizes in canvas units at the 1920×1080 reference. The wheel is about a third of the screen's
// height: at phone size that is a thumb's sweep, and the spokes still read at a glance.
constexpr float kWheelSize = 400.0f;
constexpr float kRingWidth = 52.0f;
constexpr float kSpokeWidth = 46.0f;
constexpr float kHubSize = 120.0f;
constexpr glm::vec2 kWheelAnchor{0.14f, 0.26f};  // the wheel's centre, fractions of the screen
constexpr glm::vec2 kSliderAnchor{0.2f, 0.14f};  // the bar's centre
constexpr glm::vec2 kSliderSize{640.0f, 130.0f};
constexpr float kKnobWidth = 130.0f;
constexpr int kArrowSize = 72;

// Light ring and spokes over a dark see-through face: reads on asphalt and on grass alike.
const glm::vec4 kRing = engine::Color::WithAlpha(Palette::textMuted, 0.95f);
const glm::vec4 kFace = engine::Color::WithAlpha(Palette::panel, 0.9f);
const glm::vec4 kTrack = engine::Color::WithAlpha(Palette::panel, 0.72f);

using LevelKit::Box;

// A drawn part of a control that never takes a touch itself: the control's own picture does.
engine::Image& Decor(engine::GameObject& parent, const std::string& name, glm::vec2 anchor, glm::vec2 size,
                     const glm::vec4& colour, float corner, glm::vec2 position = {0.0f, 0.0f}) {
    auto* image = Box(parent, name, anchor, size, position).gameObject().AddComponent<engine::Image>();
    image->colour = colour;
    image->cornerRadius = corner;
    image->raycastTarget = false;
    return *image;
}

void Arrow(engine::GameObject& parent, const std::string& name, glm::vec2 anchor, const std::string& words) {
    auto* text = Box(parent, name, anchor, {100.0f, 100.0f}).gameObject().AddComponent<engine::Text>();
    text->text = words;
    text->fontSize = kArrowSize;
    text->bold = true;
    text->colour = Palette::textMuted;
    text->alignment = engine::TextAnchor::MiddleCenter;
    text->horizontalOverflow = engine::Text::HorizontalWrapMode::Overflow;
    text->verticalOverflow = engine::Text::VerticalWrapMode::Overflow;
    text->raycastTarget = false;
}

engine::GameObject& Control(engine::GameObject& gameScreen, const std::string& name) {
    engine::RectTransform& rt = engine::RectTransform::Of(gameScreen).CreateChild(name);
    rt.Stretch();
    rt.gameObject().SetActive(false);
    return rt.gameObject();
}

void BuildWheel(engine::GameObject& control, GameManagement& level) {
    engine::RectTransform& rt = Box(control, "steeringWheel", kWheelAnchor, {kWheelSize, kWheelSize});
    rt.pivot = {0.5f, 0.5f};  // the picture turns about its own centre, which stays on the anchor
    engine::GameObject& wheel = rt.gameObject();
    // The whole disc takes touches, so a finger on the face or a spoke turns the wheel too.
    auto* rim = wheel.AddComponent<engine::Image>();
    rim->colour = kRing;
    rim->cornerRadius = kWheelSize * 0.5f;
    const float face = kWheelSize - 2.0f * kRingWidth;
    Decor(wheel, "face", {0.5f, 0.5f}, {face, face}, kFace, face * 0.5f);
    // Three spokes, the classic T: left, right and down, so the wheel's turn is plain to see.
    Decor(wheel, "spokeAcross", {0.5f, 0.5f}, {face, kSpokeWidth}, kRing, kSpokeWidth * 0.5f);
    Decor(wheel, "spokeDown", {0.5f, 0.5f}, {kSpokeWidth, face * 0.5f}, kRing, kSpokeWidth * 0.5f,
          {0.0f, -face * 0.25f});
    Decor(wheel, "hub", {0.5f, 0.5f}, {kHubSize, kHubSize}, Palette::panelLight, kHubSize * 0.5f);
    // The top mark shows where straight ahead is when the wheel is turned.
    Decor(wheel, "topMark", {0.5f, 1.0f}, {kRingWidth * 0.7f, kRingWidth}, Palette::accent, 8.0f,
          {0.0f, -kRingWidth * 0.5f});

    auto* steering = wheel.AddComponent<SteeringWheel>();
    steering->UI_Element = Ref<engine::Graphic>(rim);
    steering->gameManagement = Ref<GameManagement>(&level);
    level.steeringWheel = Ref<SteeringWheel>(steering);
}

engine::Slider& BuildSlider(engine::GameObject& control) {
    engine::RectTransform& rt = Box(control, "sliderUi", kSliderAnchor, kSliderSize);
    rt.pivot = {0.5f, 0.5f};  // centred on its anchor, like the wheel
    auto* track = rt.gameObject().AddComponent<engine::Image>();
    track->colour = kTrack;
    track->cornerRadius = kSliderSize.y * 0.5f;
    // Straight ahead is the middle of the bar.
    Decor(rt.gameObject(), "centreMark", {0.5f, 0.5f}, {8.0f, kSliderSize.y * 0.6f}, Palette::textMuted, 4.0f);
    Arrow(rt.gameObject(), "leftArrow", {0.1f, 0.5f}, "<");
    Arrow(rt.gameObject(), "rightArrow", {0.9f, 0.5f}, ">");

    // The knob travels between the rounded ends, not past them.
    engine::RectTransform& area = rt.CreateChild("handleSlideArea");
    area.Stretch();
    area.SetOffsetMin({kKnobWidth * 0.5f, 0.0f});
    area.SetOffsetMax({-kKnobWidth * 0.5f, 0.0f});
    engine::RectTransform& knob = area.CreateChild("handle");
    knob.sizeDelta = {kKnobWidth, 0.0f};
    auto* knobImage = knob.gameObject().AddComponent<engine::Image>();
    knobImage->colour = Palette::accent;
    knobImage->cornerRadius = kKnobWidth * 0.5f;
    knobImage->raycastTarget = false;

    auto* slider = rt.gameObject().AddComponent<engine::Slider>();
    slider->handleRect = Ref<engine::RectTransform>(&knob);
    // The level controller sets the vehicle's own range every frame; this is a neutral start.
    slider->SetMinValue(-1.0f);
    slider->SetMaxValue(1.0f);
    slider->SetValueWithoutNotify(0.0f);
    slider->UpdateVisuals();
    return *slider;
}

}  // namespace

void SteeringControls::Build(engine::GameObject& gameScreen, GameManagement& level) {
    engine::GameObject& wheelControl = Control(gameScreen, "controllerList1");
    BuildWheel(wheelControl, level);
    engine::GameObject& sliderControl = Control(gameScreen, "controllerList2");
    level.sliderUi = Ref<engine::Slider>(&BuildSlider(sliderControl));

    level.controllerList.emplace_back(&wheelControl);
    level.controllerList.emplace_back(&sliderControl);
    level.gameFinishObjects.emplace_back(&wheelControl);
    level.gameFinishObjects.emplace_back(&sliderControl);
}

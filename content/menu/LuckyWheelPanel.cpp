/*
 * Builds the lucky wheel's screen in code and wires its controllers to it. The order of kSegments
 * drives the rest: rewards, slice labels and prize colliders are laid out from it. Build creates
 * the controllers switched off, makes the wheel, pointer, buttons and prize panels while filling
 * the controllers' references and callbacks, and switches them on at the end. Either spin button
 * asks LuckyWheel for a spin, the detector's panels show the prize, and a claim goes through the
 * detector and then to LuckyWheel::SpinStop. AddBackEntries works on the Built that Build
 * returned.
 */
#include "content/menu/LuckyWheelPanel.h"

#include "content/menu/MenuKit.h"
#include "game/data/Keys.h"
#include "game/data/Prefs.h"
#include "game/garage/CarUpgradesAndPurchase.h"
#include "game/garage/LuckyWheel.h"
#include "game/garage/LuckyWheelAnimation.h"
#include "game/garage/LuckyWheelDetector.h"
#include "game/garage/TimeManager.h"
#include "game/menu/BackButtonManager.h"
#include "game/menu/CarShowroom.h"
#include "game/menu/GameAds.h"
#include "game/menu/MenuManagement.h"

#include "engine/audio/AudioClips.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/TextAnchor.h"
#include "engine/core/Transform.h"
#include "engine/physics2d/BoxCollider2D.h"
#include "engine/physics2d/CircleCollider2D.h"
#include "engine/render/Color.h"
#include "engine/render/Palette.h"
#include "engine/render/SpriteAtlas.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

#include <glm/geometric.hpp>

#include <string>

using engine::Color;
using engine::Palette;
using engine::Ref;

// The position in this list ties things together: entry k lies under colour k and is the k-th one
// appended to the wheel's rewards and colliders. The draw's a = 2 rests at (7 − 2) mod 8 = 5, the
// car, so moving the car entry changes which draw wins it. A coin entry's name is also its caption
// on the wheel, so name and amount have to agree.
const std::array<LuckyWheelPanel::Prize, 8> LuckyWheelPanel::kSegments{{
    {"750", false, 750},
    {"2000", false, 2000},
    {"300", false, 300},
    {"1000", false, 1000},
    {"500", false, 500},
    // The draw gives this segment (a = 2) less often than the others.
    {"Car", true, 0},
    {"250", false, 250},
    // Also what a car segment pays once every car is owned.
    {"5000", false, 5000},
}};

namespace {

// The wheel's geometry in canvas units. The pointer's sensor is a circle about the pointer's mount:
// it reaches over the rim's pegs down into the outer part of one prize box, and the pointer's flick
// (a turn about that mount) does not move it.
constexpr float kWheel = 720.0f;                  ///< wheel diameter
constexpr float kRadius = kWheel * 0.5f;
constexpr float kLabelRadius = 0.62f * kRadius;
constexpr float kPrizeRadius = 0.70f * kRadius;   ///< centre of a prize box
// Along the radius the box spans 252 ± 50, so 202 to 302. Its inner corners lie atan(70 / 202),
// about 19 degrees, off the centre line, within the 22.5 degrees of half a slice, so neighbouring
// boxes do not overlap.
constexpr glm::vec2 kPrizeBox{140.0f, 100.0f};    ///< across, along the radius
constexpr float kPegRadius = 0.93f * kRadius;
constexpr float kPeg = 24.0f;                     ///< peg diameter
constexpr float kPointerLift = 40.0f;             ///< pointer's mount above the rim
constexpr glm::vec2 kPointer{84.0f, 130.0f};
// The mount is 360 + 40 = 400 from the wheel's centre, so the sensor reaches down to 275: past the
// pegs (334.8 ± 12) and 27 units into a box that ends at 302. A change to the lift, the box or
// this radius has to keep that overlap, or no prize is touched.
constexpr float kSensorRadius = 125.0f;
// Six whole turns over the 5.4 s slow-down (average play rate 1): the wheel comes to rest where
// it started, so switching its clip off shows no jump.
constexpr float kTurnRate = -6.0f * 360.0f / 5.4f;  ///< degrees per clip second, clockwise

// Indexed like kSegments. Entry 5, under the car, is Palette::accent; it goes with the
// Palette::panel ink that Build picks for a car segment.
const glm::vec4 kSegmentColours[8] = {
    Color::Rgb(0xE5484D), Color::Rgb(0xF07A24), Color::Rgb(0x39C46A), Color::Rgb(0x2F9BFF),
    Color::Rgb(0x8E5CF0), Palette::accent,      Color::Rgb(0x1FB5A8), Color::Rgb(0xE0457B),
};

// A full-size child turned by `degrees` about the parent's centre: what sits at (0, r) in it sits
// r from the centre, `degrees` counter-clockwise from the top.
engine::GameObject& Spoke(engine::GameObject& parent, const std::string& name, float degrees) {
    engine::GameObject& spoke = MenuKit::Layer(parent, name, true);
    // Positive angles turn counter-clockwise: at 90 degrees a child at (0, r) ends up at (−r, 0),
    // on the left. The child itself turns too, so a caption stands upright when its spoke points
    // to the top.
    spoke.transform().SetLocalEulerAngles({0.0f, 0.0f, degrees});
    return spoke;
}

// Positions are offsets from the parent's centre, because anchor and pivot are both the middle. A
// caller that needs another pivot sets it afterwards, as the pointer does; the same position then
// places that new pivot point.
engine::RectTransform& At(engine::GameObject& parent, const std::string& name, glm::vec2 position, glm::vec2 size) {
    engine::RectTransform& rt = engine::RectTransform::Of(parent).CreateChild(name);
    rt.Pin({0.5f, 0.5f}, size, position);
    rt.pivot = {0.5f, 0.5f};
    return rt;
}

// A square whose corner radius is half its side, which makes it a circle. It takes no raycasts, so
// a disc laid over a button, like the hub of the small wheel, leaves the press to the button.
engine::Image& Disc(engine::GameObject& parent, const std::string& name, glm::vec2 position, float diameter,
                    const glm::vec4& colour) {
    engine::Image& image = MenuKit::Fill(At(parent, name, position, {diameter, diameter}).gameObject(), colour,
                                         diameter * 0.5f);
    image.raycastTarget = false;
    return image;
}

// Slices refers to the picture by this name alone, so RegisterDisc has to run first; Build calls
// it before it makes any object.
constexpr const char* kDiscSprite = "luckyWheel/disc";

// A white disc, a little darker towards the rim, that the slices tint and cut.
void RegisterDisc() {
    // Pictures last the whole run: drawn at the first menu, kept for the later ones.
    if (engine::SpriteAtlas::shared().Find(kDiscSprite)) return;
    engine::SpriteAtlas::shared().RegisterProcedural(kDiscSprite, 512, 512, [](glm::vec2 p) {
        // p runs from 0 to 1 across the picture, so r is 0 in the middle and 1 at the rim; the
        // corners, at about 1.41, come out transparent.
        const float r = glm::length(p - glm::vec2(0.5f)) * 2.0f;
        if (r > 1.0f) return glm::vec4(0.0f);
        // 1 in the middle, 0.97 halfway out and 0.88 at the rim. Equal channels keep it grey, so
        // the slice's tint sets the hue.
        const float shade = 1.0f - 0.12f * r * r;
        return glm::vec4(shade, shade, shade, 1.0f);
    });
}

// Eight coloured slices, slice k covering 45k … 45k + 45 degrees counter-clockwise from the top.
void Slices(engine::GameObject& parent) {
    for (int k = 0; k < 8; ++k) {
        engine::GameObject& slice = Spoke(parent, "segment" + std::to_string(k), 45.0f * static_cast<float>(k));
        // No size beyond the parent's, so the same slices fit the 720-unit wheel and the 112-unit
        // one on the menu button.
        engine::RectTransform::Of(slice).sizeDelta = {0.0f, 0.0f};
        auto* image = slice.AddComponent<engine::Image>();
        image->colour = kSegmentColours[k];
        image->sprite = kDiscSprite;
        image->type = engine::Image::Type::Filled;
        image->fillMethod = engine::Image::FillMethod::Radial360;
        image->fillOrigin = 2;  // top
        // Each slice is the whole disc cut to an eighth that starts at its own turned top. A
        // clockwise fill would put slice k at 45k − 45 to 45k and shift the colours one place
        // against the prizes.
        image->fillClockwise = false;
        image->fillAmount = 1.0f / 8.0f;
        image->raycastTarget = false;
    }
}

// A little car seen from the side, `body` its body panel.
engine::Image& CarPicture(engine::GameObject& parent, const std::string& name, glm::vec2 position, float width,
                          const glm::vec4& colour) {
    // Sizes and offsets are fractions of the width, so the 112-unit icon and the 300-unit prize
    // picture keep the same shape. The parts are added back to front: the window over the cabin,
    // then the body and the wheels.
    engine::GameObject& car = At(parent, name, position, {width, width * 0.5f}).gameObject();
    const float h = width * 0.5f;
    auto& cabin = MenuKit::Fill(At(car, "cabin", {-width * 0.04f, h * 0.16f}, {width * 0.56f, h * 0.42f}).gameObject(),
                                colour, h * 0.16f);
    cabin.raycastTarget = false;
    MenuKit::Fill(At(car, "window", {-width * 0.04f, h * 0.18f}, {width * 0.44f, h * 0.26f}).gameObject(),
                  Palette::glass, h * 0.08f)
        .raycastTarget = false;
    engine::Image& body =
        MenuKit::Fill(At(car, "body", {0.0f, -h * 0.12f}, {width, h * 0.38f}).gameObject(), colour, h * 0.14f);
    body.raycastTarget = false;
    Disc(car, "wheelFront", {width * 0.3f, -h * 0.3f}, h * 0.34f, Palette::tyre);
    Disc(car, "wheelRear", {-width * 0.3f, -h * 0.3f}, h * 0.34f, Palette::tyre);
    return body;
}

// For text that needs no translation, such as amounts and glyphs; translated text goes through
// kit.Label.
engine::Text& Caption(engine::GameObject& parent, const std::string& name, glm::vec2 position, glm::vec2 size,
                      int fontSize, const glm::vec4& colour, const std::string& text) {
    engine::Text& t = *At(parent, name, position, size).gameObject().AddComponent<engine::Text>();
    t.fontSize = fontSize;
    t.colour = colour;
    t.bold = true;
    t.alignment = engine::TextAnchor::MiddleCenter;
    t.raycastTarget = false;
    t.text = text;
    return t;
}

// A rounded video mark: a light card with a play triangle.
engine::GameObject& VideoMark(engine::GameObject& parent, const std::string& name, glm::vec2 position) {
    engine::GameObject& mark = At(parent, name, position, {84.0f, 60.0f}).gameObject();
    MenuKit::Fill(mark, Palette::panel, 14.0f).raycastTarget = false;
    Caption(mark, name + "Glyph", {4.0f, 0.0f}, {84.0f, 60.0f}, 34, Palette::text, "\u25B6");
    return mark;
}

}  // namespace

// The references between the parts set the order: the wheel comes first because the detector needs
// it, the prize loop supplies the two faces of the car segment before the detector takes them, and
// the claim handlers need the detector.
LuckyWheelPanel::Built LuckyWheelPanel::Build(MenuKit& kit, engine::Scene& scene, engine::GameObject& canvas,
                                              engine::GameObject& mainPanel, MenuManagement& menu,
                                              BackButtonManager& back, Ref<CarShowroom> showroom) {
    Built built;
    RegisterDisc();

    // The controllers live outside the panel: the wait counts down and is stored while it is closed.
    engine::GameObject* timeObject = engine::GameObject::Create("TimeManager", &scene);
    // Switched off before the component is added, so TimeManager does not wake until the screen is
    // wired; the wheel below is handled the same way.
    timeObject->SetActive(false);
    auto& time = *timeObject->AddComponent<TimeManager>();
    engine::GameObject* wheelObject = engine::GameObject::Create("LuckyWheel", &scene);
    wheelObject->SetActive(false);
    auto& wheel = *wheelObject->AddComponent<LuckyWheel>();
    built.wheel = Ref<LuckyWheel>(&wheel);
    wheel.timeManager = Ref<TimeManager>(&time);
    // Copied in list order, so reward 5 is the car with 0 coins and the others are coin rewards
    // with their amounts.
    for (const Prize& p : kSegments)
        wheel.rewards.push_back({p.name, p.car ? LuckyWheel::Rewards::RewardType::Car : LuckyWheel::Rewards::RewardType::Coin,
                                 p.coins});

    engine::GameObject& panel = MenuKit::Layer(canvas, "luckyWheelPanel", false);
    built.panel = Ref<engine::GameObject>(&panel);
    MenuKit::Fill(panel, MenuKit::kBackdrop, 0.0f);
    // The four strings are Turkish, English, Russian and Portuguese, in the same order for each
    // Label and Action here.
    kit.Label(panel, "title", {0.5f, 0.93f}, {900.0f, 90.0f}, {"ŞANS ÇARKI", "LUCKY WHEEL", "КОЛЕСО УДАЧИ", "RODA DA SORTE"},
              MenuKit::kTitleSize, Palette::text);

    // ---- the wheel ---------------------------------------------------------------------------
    engine::GameObject& area = MenuKit::Box(panel, "wheelArea", {0.36f, 0.46f}, {kWheel + 80.0f, kWheel + 80.0f}).gameObject();
    Disc(area, "rimShadow", {0.0f, -10.0f}, kWheel + 60.0f, Color::WithAlpha(Color::black, 0.35f));
    Disc(area, "rim", {0.0f, 0.0f}, kWheel + 48.0f, Palette::panelBorder);
    // Two nested objects keep two turns apart: the clip sits on the outer one, the resting angle
    // on the picture inside. The clip's whole turns bring the outer one back to where it began, so
    // the inner angle alone decides which segment is under the pointer.
    engine::GameObject& spin = At(area, "wheel_Animator", {0.0f, 0.0f}, {kWheel, kWheel}).gameObject();
    auto& spinClip = *spin.AddComponent<LuckyWheelAnimation>();
    spinClip.turnRate = kTurnRate;
    spinClip.SetEnabled(false);
    wheel.wheel_Animator = Ref<LuckyWheelAnimation>(&spinClip);
    engine::GameObject& picture = At(spin, "wheelImage", {0.0f, 0.0f}, {kWheel, kWheel}).gameObject();
    wheel.wheelImage = Ref<engine::Transform>(&picture.transform());
    // Before any spin the pointer rests on a segment, as after one, not on a peg.
    picture.transform().SetLocalEulerAngles({0.0f, 0.0f, LuckyWheel::SegmentAngle(0)});
    Slices(picture);

    // Filled by the loop at the car segment and handed to the detector further down. With no car
    // entry they would stay empty; with two, the last would win.
    engine::Ref<engine::GameObject> carObject, nonCarObject;
    for (int k = 0; k < 8; ++k) {
        const Prize& prize = kSegments[static_cast<size_t>(k)];
        // The middle of slice k: the car, k = 5, sits at 247.5 degrees, in the slice from 225 to
        // 270.
        const float centre = 22.5f + 45.0f * static_cast<float>(k);
        engine::GameObject& spoke = Spoke(picture, "prize" + std::to_string(k), centre);
        const glm::vec4 ink = prize.car ? Palette::panel : Palette::text;
        if (prize.car) {
            engine::GameObject& withCar = At(spoke, "carObject", {0.0f, kLabelRadius}, {150.0f, 120.0f}).gameObject();
            CarPicture(withCar, "carIcon", {0.0f, 16.0f}, 112.0f, Palette::panel);
            kit.Label(withCar, "carCaption", {0.5f, 0.12f}, {150.0f, 40.0f}, {"ARABA", "CAR", "МАШИНА", "CARRO"}, 32, ink).bold = true;
            carObject = Ref<engine::GameObject>(&withCar);
            // The second face of the car segment, in the same place and hidden at first; the
            // detector gets references to both. Its 5000 is written out here, so a change to what
            // the segment pays in place of a car has to be made here too.
            engine::GameObject& withoutCar = At(spoke, "nonCarObject", {0.0f, kLabelRadius}, {150.0f, 120.0f}).gameObject();
            Caption(withoutCar, "amount", {0.0f, 10.0f}, {150.0f, 60.0f}, 48, ink, "5000");
            MenuKit::Coin(withoutCar, "unit", {0.5f, 0.5f}, 36.0f).GetComponent<engine::RectTransform>()->anchoredPosition =
                {0.0f, -36.0f};
            withoutCar.SetActive(false);
            nonCarObject = Ref<engine::GameObject>(&withoutCar);
        } else {
            Caption(spoke, "label", {0.0f, kLabelRadius + 10.0f}, {170.0f, 64.0f}, 50, ink, prize.name);
            // Nearer the hub than the amount (185.2 against 233.2 units out), so with the segment
            // at the top the coin is below the number.
            MenuKit::Coin(spoke, "unit", {0.5f, 0.5f}, 36.0f).GetComponent<engine::RectTransform>()->anchoredPosition =
                {0.0f, kLabelRadius - 38.0f};
        }
        // The prize collider: named like its reward, switched on only while a spin is on.
        engine::RectTransform& slot = At(spoke, prize.name, {0.0f, kPrizeRadius}, kPrizeBox);
        auto* box = slot.gameObject().AddComponent<engine::BoxCollider2D>();
        box->size = kPrizeBox;
        // Hung on the turning picture, the box travels with its slice; while its object is
        // inactive it touches nothing.
        slot.gameObject().SetActive(false);
        wheel.rewardColliders.emplace_back(box);
    }
    for (int k = 0; k < 8; ++k) {
        // Pegs stand at multiples of 45 degrees, on the borders between slices, and prizes at the
        // middles, so a wheel resting on the middle of a prize has its nearest pegs 22.5 degrees
        // away. Unlike the prize boxes, the pegs' colliders start switched on.
        engine::GameObject& spoke = Spoke(picture, "pegs" + std::to_string(k), 45.0f * static_cast<float>(k));
        engine::Image& peg = Disc(spoke, "dot" + std::to_string(k), {0.0f, kPegRadius}, kPeg, Palette::text);
        peg.gameObject().AddComponent<engine::CircleCollider2D>()->radius = kPeg * 0.5f;
    }
    // Children of the area, not of the turning picture, and created after it: they stay still and
    // cover the point where the slices meet.
    Disc(area, "hub", {0.0f, 0.0f}, 150.0f, Palette::panel);
    Disc(area, "hubCap", {0.0f, 0.0f}, 96.0f, Palette::accent);

    // ---- the pointer ("imlec") ------------------------------------------------------------------
    engine::RectTransform& pointerRect = At(area, "imlec_Animator", {0.0f, kRadius + kPointerLift}, kPointer);
    pointerRect.pivot = {0.5f, 1.0f};  // it swings about its mount
    engine::GameObject& pointer = pointerRect.gameObject();
    pointer.SetActive(false);  // wired before it wakes
    Caption(pointer, "arrow", {0.0f, -8.0f}, {kPointer.x, kPointer.y + 20.0f}, 120, Palette::accent, "\u25BC");
    Disc(pointer, "mount", {0.0f, kPointer.y * 0.5f - 14.0f}, 36.0f, Palette::text);
    auto& pointerClip = *pointer.AddComponent<LuckyWheelAnimation>();
    pointerClip.pulse = 0.04f;
    pointerClip.pulseRate = 0.5f;
    wheel.imlec_Animator = Ref<LuckyWheelAnimation>(&pointerClip);
    auto* sensor = pointer.AddComponent<engine::CircleCollider2D>();
    // A trigger reports contacts without pushing back, so pegs and boxes can pass through it.
    sensor->isTrigger = true;
    sensor->radius = kSensorRadius;
    auto& detector = *pointer.AddComponent<LuckyWheelDetector>();
    built.detector = Ref<LuckyWheelDetector>(&detector);
    detector.luckyWheel = built.wheel;
    detector.carObject = carObject;
    detector.nonCarObject = nonCarObject;
    detector.audioSource = Ref<engine::AudioSource>(pointer.AddComponent<engine::AudioSource>());
    // The tick is optional: without the clip, `sounds` is left as it is and the wheel is built all
    // the same.
    if (engine::AudioClips::Contains("WheelTick")) detector.sounds = engine::AudioClips::Find("WheelTick");
    LuckyWheelDetector::developerKeys = MenuManagement::developerKeys;
    // `true` makes the search include inactive children. The component has to be under the canvas
    // before Build runs, because it is looked up just this once.
    detector.carUpgradesAndPurchase = Ref<CarUpgradesAndPurchase>(canvas.GetComponentInChildren<CarUpgradesAndPurchase>(true));

    // ---- the spin column ------------------------------------------------------------------------
    engine::GameObject& column = MenuKit::Box(panel, "spinButton", {0.78f, 0.46f}, {600.0f, 560.0f}).gameObject();
    wheel.spinButton = Ref<engine::GameObject>(&column);
    // The handlers keep their own copies of the references, because `built` is a local that is
    // gone once Build returns.
    const Ref<LuckyWheel> w = built.wheel;
    auto spinClick = [w] {
        if (w) w->SpinButton();
    };
    engine::Button& large = kit.Action(column, "spinButtonLarge", {0.5f, 0.62f}, {480.0f, 150.0f},
                                       {"ÇEVİR", "SPIN", "КРУТИТЬ", "GIRAR"}, true, spinClick, 64);
    wheel.spinButtonLarge = Ref<engine::GameObject>(&large.gameObject());
    engine::GameObject& video = VideoMark(large.gameObject(), "videoIcon", {-170.0f, 0.0f});
    // This mark and notIcon share one place on the button, 170 units left of its centre, so one of
    // the two starts hidden.
    video.SetActive(false);
    wheel.videoIcon = Ref<engine::GameObject>(&video);
    engine::GameObject& noVideo = VideoMark(large.gameObject(), "notIcon", {-170.0f, 0.0f});
    engine::GameObject& slash = At(noVideo, "slash", {0.0f, 0.0f}, {96.0f, 8.0f}).gameObject();
    slash.transform().SetLocalEulerAngles({0.0f, 0.0f, 35.0f});
    MenuKit::Fill(slash, Palette::negative, 4.0f).raycastTarget = false;
    wheel.notIcon = Ref<engine::GameObject>(&noVideo);
    engine::GameObject& ribbon = At(large.gameObject(), "freeIcon", {190.0f, 78.0f}, {170.0f, 54.0f}).gameObject();
    MenuKit::Fill(ribbon, Palette::positive, 27.0f).raycastTarget = false;
    kit.Label(ribbon, "freeCaption", {0.5f, 0.5f}, {160.0f, 50.0f}, {"BEDAVA", "FREE", "БЕСПЛАТНО", "GRÁTIS"}, 32, Palette::text)
        .bold = true;
    wheel.freeIcon = Ref<engine::GameObject>(&ribbon);

    engine::Text& countdown = MenuKit::Value(column, "spinAgainText", {0.5f, 0.26f}, {420.0f, 110.0f}, 88, Palette::text);
    countdown.resizeTextMinSize = 40;
    countdown.resizeTextMaxSize = 88;
    // A child of the countdown, so hiding the countdown hides its caption too. The anchor at 1.15
    // puts it 0.15 × 110 = 16.5 units above the countdown's top edge.
    kit.Label(countdown.gameObject(), "nextSpinCaption", {0.5f, 1.15f}, {520.0f, 44.0f},
              {"SONRAKİ ÇEVİRME", "NEXT SPIN IN", "СЛЕДУЮЩЕЕ ВРАЩЕНИЕ ЧЕРЕЗ", "PRÓXIMO GIRO EM"}, MenuKit::kSmallSize,
              Palette::textMuted);
    countdown.gameObject().SetActive(false);
    wheel.spinAgainText = Ref<engine::Text>(&countdown);

    engine::Button& corner = MenuKit::IconButton(panel, "spinButtonRightCorner", {1.0f, 0.0f}, 130.0f, "\u21BB", spinClick);
    corner.GetComponent<engine::RectTransform>()->anchoredPosition = {-48.0f, 48.0f};
    wheel.spinButtonRightCorner = Ref<engine::Button>(&corner);

    // ---- top bar: back and coins ------------------------------------------------------------------
    const Ref<engine::GameObject> panelRef = built.panel;
    // The reverse of the open button's handler: that one shows the panel and has the showroom
    // close its car, this one hides the panel and has it opened again. Without a showroom the
    // panel still closes.
    engine::Button& backButton = MenuKit::IconButton(panel, "backButton", {0.0f, 1.0f}, 100.0f, "\u25C0", [panelRef, showroom] {
        if (panelRef) panelRef->SetActive(false);
        if (showroom) showroom->OpenCarWhenLuckyWheelIsClosed();
    });
    backButton.GetComponent<engine::RectTransform>()->anchoredPosition = {48.0f, -40.0f};
    wheel.backButton = Ref<engine::Button>(&backButton);
    built.backButton = wheel.backButton;

    engine::GameObject& pill = MenuKit::Box(panel, "leftCurrencyButton", {1.0f, 1.0f}, {380.0f, 100.0f}, {-48.0f, -40.0f}).gameObject();
    MenuKit::Fill(pill, MenuKit::kCard, 50.0f);
    wheel.leftCurrencyButton = Ref<engine::Button>(pill.AddComponent<engine::Button>());
    MenuKit::Coin(pill, "coinIcon", {0.0f, 0.5f}, 72.0f).GetComponent<engine::RectTransform>()->anchoredPosition = {14.0f, 0.0f};
    engine::Text& coins = MenuKit::Value(pill, "wheelCoinText", {1.0f, 0.5f}, {270.0f, 80.0f}, 46, Palette::coin);
    coins.rectTransform().anchoredPosition = {-28.0f, 0.0f};
    // Anchored and aligned to the right, so a longer amount grows to the left, towards the coin.
    coins.alignment = engine::TextAnchor::MiddleRight;
    const Ref<engine::Text> coinText(&coins);
    const Ref<MenuManagement> menuRef(&menu);
    // Brings both balances up to date: the menu's own, then this panel's from the stored value.
    // The new amount therefore has to be in Prefs before this is called. It serves the detector,
    // the open button and the end of Build.
    auto refreshCoins = [menuRef, coinText] {
        if (menuRef) menuRef->UpdateUserUI();
        if (coinText) coinText->text = MenuManagement::FormatCoins(Prefs::Get(Keys::PlayerCoin));
    };
    detector.updateUserUI = refreshCoins;
    // The controllers reach the menu through callbacks like this one, each of which does nothing
    // once the menu is gone.
    detector.writeCarGasolineValues = [menuRef] {
        if (menuRef) menuRef->WriteCarGasolineValues();
    };
    wheel.openTimerFailPopup = [menuRef] {
        if (menuRef) menuRef->OpenTimerFailPopup();
    };
    wheel.requestChanceVideo = [w] {
        // With no GameAds in the scene the request ends in a log line, and no spin is granted.
        // Otherwise the wheel itself is passed along as the object the Chance reward is for.
        if (!GameAds::instance) {
            engine::Log::Info("Lucky wheel: no rewarded videos in this scene; no spin for a video.");
            return;
        }
        GameAds::instance->ShowRewardedByType(GameAds::RewardType::Chance, w.get(), nullptr, nullptr, 0.0f);
    };

    // A coin shower over the wheel; the spin and the close put it away.
    engine::GameObject& shower = At(area, "coinWinAnim", {0.0f, 0.0f}, {kWheel, kWheel}).gameObject();
    for (int i = 0; i < 10; ++i) {
        // Sine for x and cosine for y start the ring at the top and run clockwise: coin 1, at 36
        // degrees, lands at about (176, 243).
        const float a = glm::radians(36.0f * static_cast<float>(i));
        MenuKit::Coin(shower, "coin" + std::to_string(i), {0.5f, 0.5f}, 56.0f)
            .GetComponent<engine::RectTransform>()->anchoredPosition = {std::sin(a) * 300.0f, std::cos(a) * 300.0f};
    }
    shower.SetActive(false);
    wheel.coinWinAnim = Ref<engine::GameObject>(&shower);

    // ---- the prize panels -------------------------------------------------------------------------
    engine::GameObject& reward = MenuKit::Layer(panel, "rewardPanel", false);
    MenuKit::Fill(reward, MenuKit::kDim, 0.0f);  // catches every tap: the prize must be taken
    detector.rewardPanel = Ref<engine::GameObject>(&reward);
    engine::GameObject& card = MenuKit::Box(reward, "card", {0.5f, 0.5f}, {820.0f, 600.0f}).gameObject();
    MenuKit::Fill(card, MenuKit::kCard);
    kit.Label(card, "rewardTitle", {0.5f, 0.86f}, {760.0f, 80.0f}, {"TEBRİKLER!", "CONGRATULATIONS!", "ПОЗДРАВЛЯЕМ!", "PARABÉNS!"},
              56, Palette::accent);
    const Ref<LuckyWheelDetector> d = built.detector;
    const Ref<engine::GameObject> rewardRef(&reward);

    // The coin and car panels are alternatives inside one card. They and the reward layer around
    // them start hidden, so a prize shows only when both its own panel and the layer are switched
    // on.
    engine::GameObject& coinPanel = MenuKit::Layer(card, "coinRewardPanel", false);
    MenuKit::Coin(coinPanel, "prizeCoin", {0.5f, 0.56f}, 150.0f);
    engine::Text& coinLine = MenuKit::Value(coinPanel, "coinRewardText", {0.5f, 0.34f}, {760.0f, 70.0f}, 46, Palette::text);
    detector.coinRewardPanel = Ref<engine::GameObject>(&coinPanel);
    detector.coinRewardText = Ref<engine::Text>(&coinLine);
    const Ref<engine::GameObject> coinPanelRef(&coinPanel);
    engine::Button& coinClaim = kit.Action(coinPanel, "GetRewardCoin", {0.5f, 0.13f}, {380.0f, 110.0f},
                                           {"AL", "CLAIM", "ЗАБРАТЬ", "RESGATAR"}, true, [d, w, rewardRef, coinPanelRef] {
                                               // The detector's claim runs first, while the panels
                                               // are still open; the wheel's SpinStop comes last,
                                               // once they are hidden. Each step tests its own
                                               // reference, so the panels close even if the
                                               // detector is gone. The car's claim keeps the same
                                               // order.
                                               if (d) d->GetRewardCoin();
                                               if (coinPanelRef) coinPanelRef->SetActive(false);
                                               if (rewardRef) rewardRef->SetActive(false);
                                               if (w) w->SpinStop();
                                           });

    engine::GameObject& carPanel = MenuKit::Layer(card, "carRewardPanel", false);
    engine::Image& carBody = CarPicture(carPanel, "carRewardImage", {0.0f, 40.0f}, 300.0f, Palette::arrowBlue);
    engine::Text& carLine = MenuKit::Value(carPanel, "carRewardText", {0.5f, 0.34f}, {760.0f, 70.0f}, 42, Palette::text);
    // The line shrinks from size 42 down to 26 at the least to fit its 760 × 70 box.
    carLine.resizeTextForBestFit = true;
    carLine.resizeTextMinSize = 26;
    carLine.resizeTextMaxSize = 42;
    detector.carRewardPanel = Ref<engine::GameObject>(&carPanel);
    detector.carRewardText = Ref<engine::Text>(&carLine);
    detector.carRewardImage = Ref<engine::Image>(&carBody);
    const Ref<engine::GameObject> carPanelRef(&carPanel);
    engine::Button& carClaim = kit.Action(carPanel, "GetRewardCar", {0.5f, 0.13f}, {380.0f, 110.0f},
                                          {"AL", "CLAIM", "ЗАБРАТЬ", "RESGATAR"}, true, [d, w, rewardRef, carPanelRef] {
                                              if (d) d->GetRewardCar();
                                              if (carPanelRef) carPanelRef->SetActive(false);
                                              if (rewardRef) rewardRef->SetActive(false);
                                              if (w) w->SpinStop();
                                          });
    // Kept for AddBackEntries, which pairs each prize panel with its claim button.
    built.coinRewardPanel = coinPanelRef;
    built.carRewardPanel = carPanelRef;
    built.coinClaim = Ref<engine::Button>(&coinClaim);
    built.carClaim = Ref<engine::Button>(&carClaim);

    // ---- the way in ---------------------------------------------------------------------------
    engine::Button& open = MenuKit::IconButton(mainPanel, "luckyWheelButton", {0.0f, 0.53f}, 140.0f, "", [panelRef, d, showroom, refreshCoins] {
        if (!panelRef) return;
        // The detector sits inside this panel and counts as active only while the panel is shown,
        // so the panel has to open before the test below; the other way round CheckCar would be
        // skipped.
        panelRef->SetActive(true);
        // Cars bought since the last look are out of the draw.
        if (d && d->isActiveAndEnabled()) d->CheckCar();
        // The balance may have changed while the panel was closed, so it is read again at each
        // opening.
        refreshCoins();
        if (showroom) showroom->CloseCarWhenLuckyWheelIsOpen();
    });
    open.GetComponent<engine::RectTransform>()->anchoredPosition = {48.0f, 0.0f};
    engine::GameObject& mini = At(open.gameObject(), "miniWheel", {0.0f, 0.0f}, {112.0f, 112.0f}).gameObject();
    // The same slices as the big wheel, without prizes or pegs. They take no raycasts, so the
    // press reaches the button under them.
    Slices(mini);
    Disc(open.gameObject(), "miniHub", {0.0f, 0.0f}, 30.0f, Palette::text);
    kit.Label(open.gameObject(), "luckyWheelCaption", {0.5f, -0.2f}, {220.0f, 40.0f}, {"ÇARK", "WHEEL", "КОЛЕСО", "ROLETA"},
              MenuKit::kSmallSize, Palette::text)
        .bold = true;

    back.luckyWheelPanel = built.panel;
    // Asked anew at each call, so the answer follows the wheel's current state; with the wheel
    // gone it is false.
    back.isWheelSpinning = [w] { return w && w->isStart; };

    // The pointer's own flag goes on, but its panel is still hidden, so the detector wakes at the
    // first opening. TimeManager and the wheel lie outside the panel and wake here, the timer
    // first because the wheel refers to it.
    pointer.SetActive(true);
    timeObject->SetActive(true);
    wheelObject->SetActive(true);
    refreshCoins();
    return built;
}

void LuckyWheelPanel::AddBackEntries(const Built& built, BackButtonManager& back) {
    // The two lists run in parallel: entry i of one belongs to entry i of the other, so each panel
    // is pushed together with its button. The prize panels lie inside the wheel's panel, which is
    // still open behind them, so they have to come before it. Calls only append, so a second call
    // for the same wheel would add its entries twice.
    back.panelsWithBackButton.push_back(built.coinRewardPanel);
    back.backButtons.push_back(built.coinClaim);
    back.panelsWithBackButton.push_back(built.carRewardPanel);
    back.backButtons.push_back(built.carClaim);
    back.panelsWithBackButton.push_back(built.panel);
    back.backButtons.push_back(built.backButton);
}

#include "content/levels/LevelInterface.h"

#include "content/levels/LevelKit.h"

#include "content/levels/FuelInterface.h"
#include "content/levels/LevelAudio.h"
#include "content/levels/SensorPanel.h"
#include "content/levels/SteeringControls.h"
#include "content/levels/TutorialInterface.h"
#include "content/props/Icons.h"
#include "game/cameras/CameraRotate.h"
#include "game/cameras/DriftCamera.h"

#include "game/level/GameManagement.h"
#include "game/services/DoubleEarnButtonSlider.h"
#include "game/services/FPSDisplay.h"

#include "engine/core/GameObject.h"
#include "engine/core/TextAnchor.h"
#include "engine/render/Color.h"
#include "engine/render/Palette.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/EventTrigger.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"

#include <algorithm>
#include <functional>
#include <string>

namespace {

using engine::Palette;
using engine::Ref;

// The kit: dark translucent rounded panels, light type, one accent per meaning. Sizes are canvas
// units at the 1920×1080 reference.
using LevelKit::kCorner;
constexpr int kCaptionSize = 40;      // pedal and lever captions
constexpr int kArrowSize = 96;        // steering arrows
constexpr int kTitleSize = 72;        // finish titles, the countdown
constexpr int kBodySize = 48;         // timer, coins, level number

using LevelKit::kControl;
using LevelKit::kPanel;
const glm::vec4 kTrack = engine::Color::WithAlpha(Palette::panelBorder, 0.9f);

void Look(engine::Image& image, const glm::vec4& colour, float corner = kCorner) {
    image.colour = colour;
    image.cornerRadius = corner;
}

// Words over a widget: drawn, never hit, so a finger on the caption still presses the control.
engine::Text& Caption(engine::Text& text, int size, const glm::vec4& colour = Palette::text, bool bold = true) {
    text.fontSize = size;
    text.colour = colour;
    text.bold = bold;
    text.alignment = engine::TextAnchor::MiddleCenter;
    text.horizontalOverflow = engine::Text::HorizontalWrapMode::Overflow;
    text.verticalOverflow = engine::Text::VerticalWrapMode::Overflow;
    text.raycastTarget = false;
    return text;
}

engine::Text& Caption(engine::GameObject& parent, const std::string& name, const std::string& words, int size,
                      const glm::vec4& colour = Palette::text) {
    engine::RectTransform& rt = engine::RectTransform::Of(parent).CreateChild(name);
    rt.Stretch();
    auto* text = rt.gameObject().AddComponent<engine::Text>();
    text->text = words;
    return Caption(*text, size, colour);
}

using LevelKit::Box;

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
    Caption(*label, kBodySize);
    return label;
}

engine::Slider* Bar(engine::GameObject& parent, const std::string& name, glm::vec2 anchor, glm::vec2 size,
                    const glm::vec4& fillColour = Palette::accent, const glm::vec4& trackColour = kTrack) {
    engine::RectTransform& rt = Box(parent, name, anchor, size);
    const float corner = std::min({kCorner, size.x * 0.5f, size.y * 0.5f});
    Look(*rt.gameObject().AddComponent<engine::Image>(), trackColour, corner);
    engine::RectTransform& fill = rt.CreateChild("Fill");
    fill.Stretch();
    Look(*fill.gameObject().AddComponent<engine::Image>(), fillColour, corner);
    auto* bar = rt.gameObject().AddComponent<engine::Slider>();
    bar->fillRect = Ref<engine::RectTransform>(&fill);
    return bar;
}

// A control held with a finger: `down` on press, `up` on release (a pedal, a steering button).
engine::GameObject& Hold(engine::GameObject& parent, const std::string& name, glm::vec2 anchor, glm::vec2 size,
                         const std::string& caption, int captionSize, std::function<void()> down,
                         std::function<void()> up) {
    engine::GameObject& object = Box(parent, name, anchor, size).gameObject();
    Look(*object.AddComponent<engine::Image>(), kControl);
    Caption(object, name + "Caption", caption, captionSize);
    auto* trigger = object.AddComponent<engine::EventTrigger>();
    trigger->onPointerDown.AddListener([down](engine::PointerEventData&) { down(); });
    trigger->onPointerUp.AddListener([up](engine::PointerEventData&) { up(); });
    return object;
}

// A button of the finish screens: a rounded control with its words, `click` on a tap.
engine::GameObject& Action(engine::GameObject& parent, const std::string& name, glm::vec2 anchor,
                           const std::string& words, std::function<void()> click, glm::vec2 size = {240.0f, 100.0f},
                           const glm::vec4& colour = kControl) {
    engine::RectTransform& rt = Box(parent, name, anchor, size);
    Look(*rt.gameObject().AddComponent<engine::Image>(), colour);
    Caption(rt.gameObject(), name + "Text", words, kArrowSize / 2);
    rt.gameObject().AddComponent<engine::Button>()->onClick.AddListener(std::move(click));
    return rt.gameObject();
}

// Moves a control pinned at the left (anchor x 0) or right (anchor x 1) edge `distance` units in
// from that edge, so its place does not depend on the screen's width.
engine::GameObject& SideOffset(engine::GameObject& control, float distance) {
    engine::RectTransform& rt = engine::RectTransform::Of(control);
    rt.anchoredPosition.x = rt.anchorMin.x > 0.5f ? -distance : distance;
    return control;
}

// A control that shows a picture instead of its words: the caption stays (hidden) for readers of
// the interface, the picture takes no touches so the control under it gets them.
void ShowIcon(engine::GameObject& control, std::string_view icon, float size) {
    auto* picture = Box(control, control.name + "Icon", {0.5f, 0.5f}, {size, size}).gameObject().AddComponent<engine::Image>();
    picture->sprite = std::string(icon);
    picture->preserveAspect = true;
    picture->raycastTarget = false;
    if (engine::Transform* caption = control.transform().Find(control.name + "Caption")) caption->gameObject().SetActive(false);
    if (engine::Transform* caption = control.transform().Find(control.name + "Text")) caption->gameObject().SetActive(false);
}

engine::GameObject& Disc(engine::GameObject& parent, const std::string& name, glm::vec2 anchor, float size,
                         const glm::vec4& colour, bool active) {
    engine::GameObject& object = Box(parent, name, anchor, {size, size}).gameObject();
    Look(*object.AddComponent<engine::Image>(), colour, size * 0.5f);
    object.SetActive(active);
    return object;
}

// A centred card over a dimmed level, hidden until the level shows it.
engine::GameObject& Card(engine::GameObject& parent, const std::string& name, glm::vec2 size) {
    engine::GameObject& panel = Panel(parent, name, false);
    Look(*panel.AddComponent<engine::Image>(), engine::Color::WithAlpha(engine::Color::black, 0.5f), 0.0f);
    engine::GameObject& card = Box(panel, name + "Card", {0.5f, 0.5f}, size).gameObject();
    Look(*card.AddComponent<engine::Image>(), engine::Color::WithAlpha(Palette::panel, 0.92f), 32.0f);
    return panel;
}

// The first hit: the car stands, and the player may watch a video to drive on or give up.
void ContinuePanel(engine::GameObject& canvas, GameManagement& level) {
    GameManagement* lv = &level;
    engine::GameObject& cont = Card(canvas, "continuePanel", {800.0f, 480.0f});
    level.continuePanel = Ref<engine::GameObject>(&cont);
    Label(cont, "continueTitle", {0.5f, 0.63f}, {700.0f, 90.0f}, "CRASHED!")->fontSize = kTitleSize;
    auto* words = Label(cont, "continueText", {0.5f, 0.53f}, {700.0f, 60.0f}, "Watch a video to drive on");
    words->fontSize = kCaptionSize;
    words->colour = Palette::textMuted;
    Action(cont, "ShowRewardedForContinue", {0.5f, 0.43f}, "CONTINUE", [lv] { lv->ShowRewardedForContinue(); },
           {360.0f, 100.0f}, Palette::positive);
    // Without this a player with no video to watch would be held on the panel for good.
    Action(cont, "OpenFailScreen", {0.5f, 0.33f}, "NO THANKS", [lv] { lv->OpenFailScreen(); }, {360.0f, 80.0f});
}

// Season ends, bonus offers, double coins and licences: the parts of the finish screen that only
// some finishes show.
void FinishExtras(engine::GameObject& canvas, engine::GameObject& finish, engine::GameObject& success,
                  GameManagement& level) {
    GameManagement* lv = &level;
    auto ref = [](engine::GameObject& object) { return Ref<engine::GameObject>(&object); };

    // The empty star places sit under the stars, so a missing star reads as an outline.
    for (int i = 0; i < 3; ++i) {
        engine::GameObject& off = Disc(success, "starOffObjects" + std::to_string(i), {0.4f + 0.1f * i, 0.62f}, 120.0f,
                                       engine::Color::WithAlpha(Palette::panelBorder, 0.9f), true);
        off.transform().SetSiblingIndex(0);
        level.starOffObjects.push_back(ref(off));
    }

    // Which campaign the progress counts: a small tag beside the progress line.
    engine::GameObject& images = Box(finish, "seasonEndImageParent", {0.36f, 0.4f}, {170.0f, 50.0f}).gameObject();
    level.seasonEndImageParent = ref(images);
    images.SetActive(false);
    auto tag = [&images, &ref](const std::string& name, const std::string& words, const glm::vec4& colour) {
        engine::RectTransform& rt = engine::RectTransform::Of(images).CreateChild(name);
        rt.Stretch();
        Look(*rt.gameObject().AddComponent<engine::Image>(), colour, 25.0f);
        Caption(rt.gameObject(), name + "Caption", words, 28, Palette::panel);
        rt.gameObject().SetActive(false);
        return ref(rt.gameObject());
    };
    level.seasonEndImage = tag("seasonEndImage", "SEASON", Palette::positive);
    level.seasonEndImageHell = tag("seasonEndImageHell", "HELL", Palette::negative);

    engine::GameObject& doubleCoins = Action(success, "doubleCoinButton", {0.72f, 0.5f}, "x2",
                                             [lv] { lv->ShowRewardedForDoubleGain(); }, {140.0f, 80.0f}, Palette::coin);
    level.doubleCoinButton = ref(doubleCoins);
    // The offer lasts five seconds; the bar along its foot shows what is left.
    engine::Slider* offerTime = Bar(doubleCoins, "timeSlider", {0.5f, 0.1f}, {112.0f, 8.0f}, Palette::panel, kTrack);
    offerTime->interactable = false;
    offerTime->GetComponent<engine::Image>()->raycastTarget = false;
    offerTime->fillRect->GetComponent<engine::Image>()->raycastTarget = false;
    doubleCoins.AddComponent<DoubleEarnButtonSlider>()->timeSlider = Ref<engine::Slider>(offerTime);
    engine::GameObject& effect = Box(success, "coinEffect", {0.5f, 0.5f}, {420.0f, 110.0f}).gameObject();
    Look(*effect.AddComponent<engine::Image>(), engine::Color::WithAlpha(Palette::coin, 0.25f), 55.0f);
    effect.GetComponent<engine::Image>()->raycastTarget = false;
    effect.SetActive(false);
    level.coinEffect = ref(effect);

    // The bonus offer: which vehicle, and what it earns.
    engine::GameObject& bonus = Action(success, "playBonusButton", {0.5f, 0.08f}, "", [lv] { lv->OpenBonusLevel(); },
                                       {520.0f, 110.0f}, Palette::accent);
    bonus.SetActive(false);
    level.playBonusButton = ref(bonus);
    static constexpr const char* kPictures[] = {"BUS", "TRAILER", "TRUCK"};
    for (int i = 0; i < 3; ++i) {
        engine::GameObject& picture =
            Box(bonus, "bonusButtonPictures" + std::to_string(i), {0.04f, 0.5f}, {120.0f, 80.0f}).gameObject();
        Look(*picture.AddComponent<engine::Image>(), kPanel);
        Caption(picture, "bonusButtonPicturesCaption" + std::to_string(i), kPictures[i], 26);
        picture.SetActive(false);
        level.bonusButtonPictures.push_back(ref(picture));
    }
    level.bonusButtonText = Ref<engine::Text>(Label(bonus, "bonusButtonText", {0.85f, 0.75f}, {340.0f, 50.0f}, "BONUS LEVEL"));
    level.bonusButtonText->fontSize = kCaptionSize;
    level.firstPlayBonusText =
        Ref<engine::Text>(Label(bonus, "firstPlayBonusText", {0.85f, 0.25f}, {340.0f, 40.0f}, "Win a driving licence"));
    engine::Text* again = Label(bonus, "secondPlayBonusText", {0.85f, 0.25f}, {340.0f, 40.0f}, "Play for coins");
    // The licence words are long in some languages: they shrink (and wrap) to stay on the button.
    for (engine::Text* line : {level.firstPlayBonusText.get(), again}) {
        line->horizontalOverflow = engine::Text::HorizontalWrapMode::Wrap;
        line->resizeTextForBestFit = true;
        line->resizeTextMinSize = 14;
        line->resizeTextMaxSize = 28;
    }
    again->gameObject().SetActive(false);
    level.secondPlayBonusText = ref(again->gameObject());

    // The season-finish panel: the unlocked class, then the way out the player picked.
    engine::GameObject& season = Card(canvas, "seasonFinishPanel", {900.0f, 600.0f});
    level.seasonFinishPanel = ref(season);
    level.seasonFinishText = Ref<engine::Text>(Label(season, "seasonFinishText", {0.5f, 0.7f}, {800.0f, 90.0f}, ""));
    level.seasonFinishText->fontSize = kTitleSize;
    auto* unlocked = Label(season, "seasonFinishCaption", {0.5f, 0.6f}, {800.0f, 50.0f}, "New car class unlocked");
    unlocked->fontSize = kCaptionSize;
    unlocked->colour = Palette::textMuted;
    static constexpr const char* kClasses[] = {"A", "B", "C", "D"};
    Ref<engine::GameObject>* classFields[] = {&level.carClassA, &level.carClassB, &level.carClassC, &level.carClassD};
    for (int i = 0; i < 4; ++i) {
        engine::GameObject& badge =
            Disc(season, std::string("carClass") + kClasses[i], {0.5f, 0.47f}, 130.0f, Palette::star, false);
        Caption(badge, std::string("carClassCaption") + kClasses[i], kClasses[i], kTitleSize, Palette::panel);
        *classFields[i] = ref(badge);
    }
    level.openedClassText = Ref<engine::Text>(Label(season, "openedClassText", {0.5f, 0.36f}, {800.0f, 60.0f}, ""));
    level.openedClassText->colour = Palette::star;
    // Its action is set once the panel has been read (AddNext).
    level.seasonFinishButton = ref(Action(season, "seasonFinishButton", {0.5f, 0.24f}, "OK", [] {}, {300.0f, 100.0f},
                                          Palette::positive));
    Action(season, "CloseSeasonFinishObject", {0.72f, 0.76f}, "X", [lv] { lv->CloseSeasonFinishObject(); },
           {80.0f, 80.0f});

    // Licences: a bonus level won for the first time hands out its vehicle's licence.
    engine::GameObject& bonusFinish = Panel(finish, "bonusFinishPanel", false);
    Label(bonusFinish, "bonusFinishTitle", {0.5f, 0.82f}, {800.0f, 70.0f}, "BONUS COMPLETE")->colour = Palette::accent;
    level.bonusFinishPanel = ref(bonusFinish);
    engine::GameObject& licence = Card(canvas, "driverLicensePanel", {700.0f, 420.0f});
    Label(licence, "driverLicenseTitle", {0.5f, 0.55f}, {600.0f, 80.0f}, "NEW LICENCE")->colour = Palette::star;
    level.driverLicensePanel = ref(licence);
}

}  // namespace

engine::GameObject* LevelInterface::Build(engine::Scene& scene, GameManagement& level) {
    engine::GameObject* canvasObject = engine::GameObject::Create("Canvas", &scene);
    canvasObject->AddComponent<engine::Canvas>();
    canvasObject->AddComponent<engine::CanvasScaler>();
    engine::RectTransform::Of(*canvasObject);
    engine::GameObject& canvas = *canvasObject;
    GameManagement* lv = &level;
    Icons::Register();

    engine::GameObject& gameScreen = Panel(canvas, "gameScreen", true);
    level.gameScreen = Ref<engine::GameObject>(&gameScreen);
    if (GameManagement::developerKeys) {
        // Developers see the frame rate in the top left corner.
        engine::Text* rate = Label(canvas, "FPSDisplay", {0.08f, 0.985f}, {300.0f, 30.0f}, "");
        rate->fontSize = 22;
        rate->colour = Palette::textMuted;
        rate->gameObject().AddComponent<FPSDisplay>();
    }
    // Behind every control: a finger dragged on the open view orbits the chase camera.
    engine::GameObject& swipe = Panel(gameScreen, "CamRot", true);
    swipe.AddComponent<engine::Image>()->colour = glm::vec4(0.0f);
    auto* swipeTrigger = swipe.AddComponent<engine::EventTrigger>();
    auto orbit = [lv]() -> CameraRotate* { return lv->driftCamera ? lv->driftCamera->GetComponent<CameraRotate>() : nullptr; };
    swipeTrigger->onPointerDown.AddListener([orbit](engine::PointerEventData&) {
        if (CameraRotate* rotate = orbit()) rotate->CamRot();
    });
    swipeTrigger->onDrag.AddListener([orbit](engine::PointerEventData&) {
        if (CameraRotate* rotate = orbit()) rotate->CamRot();
    });
    swipeTrigger->onPointerUp.AddListener([orbit](engine::PointerEventData&) {
        if (CameraRotate* rotate = orbit()) rotate->OnCamRotEnd();
    });

    // Lever: D at the top, P at the bottom, as the value grows downwards. The fill runs from D to
    // the selected position, so the hand on the lever reads as a bar growing towards the driver.
    engine::Slider* lever = Bar(gameScreen, "gearSlider", {0.92f, 0.3f}, {120.0f, 420.0f}, Palette::accent, kPanel);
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
        Look(*image.AddComponent<engine::Image>(), Palette::text, 30.0f);
        image.SetActive(i == 0);
        level.gearActiveImages.emplace_back(&image);
    }
    // The positions' letters on the lever's left, level with the lit marks on its right.
    static constexpr const char* kGears[] = {"D", "N", "R", "P"};
    for (int i = 0; i < 4; ++i) {
        engine::GameObject& mark =
            Box(lever->gameObject(), std::string("gearCaption") + kGears[i], {-0.35f, 1.0f - i / 3.0f}, {60.0f, 60.0f})
                .gameObject();
        Caption(*mark.AddComponent<engine::Text>(), kCaptionSize).text = kGears[i];
    }

    engine::GameObject& pedals = Panel(gameScreen, "pedals", true);
    // The pedals and the steering buttons keep their distance from the screen's side, not a
    // fraction of its width: on a 4:3 screen fractions would push them into each other.
    SideOffset(Hold(pedals, "gas", {1.0f, 0.12f}, {180.0f, 260.0f}, "GAS", kCaptionSize, [lv] { lv->gas(); },
                    [lv] { lv->gasKes(); }),
               313.0f);
    SideOffset(Hold(pedals, "fren", {1.0f, 0.1f}, {220.0f, 180.0f}, "BRAKE", kCaptionSize, [lv] { lv->fren(); },
                    [lv] { lv->frenKes(); }),
               510.0f);
    level.gameFinishObjects.emplace_back(&pedals);
    level.gameFinishObjects.emplace_back(&lever->gameObject());

    // Steering: the buttons (control 0), then the wheel (1) and the slider (2).
    engine::GameObject& buttons = Panel(gameScreen, "controllerList0", true);
    ShowIcon(SideOffset(Hold(buttons, "sol", {0.0f, 0.15f}, {200.0f, 200.0f}, "<", kArrowSize, [lv] { lv->sol(); },
                             [lv] { lv->duz(); }),
                        138.0f),
             Icons::kArrowLeft, 120.0f);
    ShowIcon(SideOffset(Hold(buttons, "sag", {0.0f, 0.15f}, {200.0f, 200.0f}, ">", kArrowSize, [lv] { lv->sag(); },
                             [lv] { lv->duz(); }),
                        378.0f),
             Icons::kArrowRight, 120.0f);
    level.controllerList.emplace_back(&buttons);
    level.gameFinishObjects.emplace_back(&buttons);
    SteeringControls::Build(gameScreen, level);

    // Top right: the camera view, the steering control and the pause.
    engine::GameObject& corner = Panel(gameScreen, "cornerButtons", true);
    // Pinned to the right edge: each box's right edge sits that many units in from it (150, 190 and
    // 100 units wide, 12 apart).
    ShowIcon(SideOffset(Action(corner, "ChangeCam", {1.0f, 0.93f}, "CAM", [lv] {
                          if (lv->driftCamera) lv->driftCamera->ChangeCam();
                      }, {150.0f, 100.0f}), 83.0f),
             Icons::kCamera, 76.0f);
    ShowIcon(SideOffset(Action(corner, "ChangeController", {1.0f, 0.93f}, "STEER", [lv] { lv->ChangeController(); },
                             {190.0f, 100.0f}), 245.0f),
             Icons::kSteeringWheel, 76.0f);
    ShowIcon(SideOffset(Action(corner, "PauseGame", {1.0f, 0.93f}, "II", [lv] { lv->EscapeKey(); }, {100.0f, 100.0f}),
                      447.0f),
             Icons::kPause, 64.0f);
    level.gameFinishObjects.emplace_back(&corner);

    // Star bar: the three segments lie side by side, one-star on the left; each its own colour so
    // the player sees which star is running out.
    engine::GameObject& starBar = Box(gameScreen, "starBar", {0.5f, 0.95f}, {600.0f, 40.0f}).gameObject();
    level.starBar = Ref<engine::GameObject>(&starBar);
    level.timerParentSlider =
        Ref<engine::Slider>(Bar(starBar, "timerParentSlider", {0.5f, 0.5f}, {600.0f, 40.0f}, kTrack, kPanel));
    level.oneStarSlider =
        Ref<engine::Slider>(Bar(starBar, "oneStarSlider", {0.17f, 0.5f}, {200.0f, 40.0f}, Palette::negative));
    level.twoStarSlider =
        Ref<engine::Slider>(Bar(starBar, "twoStarSlider", {0.5f, 0.5f}, {200.0f, 40.0f}, Palette::accent));
    level.threeStarSlider =
        Ref<engine::Slider>(Bar(starBar, "threeStarSlider", {0.83f, 0.5f}, {200.0f, 40.0f}, Palette::positive));
    for (auto* name : {"twoStarKayan", "threeStarKayan"}) {
        engine::GameObject& mark = Box(starBar, name, {0.5f, 0.0f}, {40.0f, 40.0f}).gameObject();
        Look(*mark.AddComponent<engine::Image>(), Palette::star, 20.0f);
        mark.SetActive(false);
        (std::string(name) == "twoStarKayan" ? level.twoStarKayan : level.threeStarKayan) = Ref<engine::GameObject>(&mark);
    }
    level.hellModeTimer =
        Ref<engine::Slider>(Bar(gameScreen, "hellModeTimer", {0.5f, 0.95f}, {600.0f, 40.0f}, Palette::negative, kPanel));
    level.hellModeTimer->gameObject().SetActive(false);
    Look(*Box(gameScreen, "timerPanel", {0.5f, 0.89f}, {200.0f, 64.0f}).gameObject().AddComponent<engine::Image>(),
         kPanel);
    level.timerText = Ref<engine::Text>(Label(gameScreen, "timerText", {0.5f, 0.89f}, {200.0f, 60.0f}, "0"));
    engine::GameObject& lastTen = Box(gameScreen, "lastTenSec", {0.5f, 0.83f}, {300.0f, 50.0f}).gameObject();
    Look(*lastTen.AddComponent<engine::Image>(), engine::Color::WithAlpha(Palette::negative, 0.85f));
    Caption(lastTen, "lastTenSecCaption", "LAST 10 SECONDS", 32);
    lastTen.SetActive(false);
    level.lastTenSec = Ref<engine::GameObject>(&lastTen);
    engine::GameObject& levelBadge = Box(gameScreen, "levelBadge", {0.06f, 0.93f}, {200.0f, 120.0f}).gameObject();
    Look(*levelBadge.AddComponent<engine::Image>(), kPanel);
    auto* levelWord = Label(levelBadge, "levelCaption", {0.5f, 0.78f}, {200.0f, 30.0f}, "LEVEL");
    levelWord->fontSize = 24;
    levelWord->colour = Palette::textMuted;
    level.levelText = Ref<engine::Text>(Label(levelBadge, "levelText", {0.5f, 0.35f}, {160.0f, 60.0f}, ""));

    // Spot progress under the level badge: one disc per spot, ticked as each is parked; the next
    // spot's disc lights in the finished colour. Transparent until a level has several spots.
    engine::GameObject& ticks = Box(gameScreen, "parkSpotTickGroup", {0.06f, 0.8f}, {200.0f, 60.0f}).gameObject();
    auto* tickFade = ticks.AddComponent<engine::CanvasGroup>();
    tickFade->alpha = 0.0f;
    tickFade->blocksRaycasts = false;
    level.parkSpotTickGroup = Ref<engine::CanvasGroup>(tickFade);
    for (int count : {2, 3}) {
        engine::GameObject& group = Panel(ticks, count == 2 ? "twoTickGroup" : "threeTickGroup", false);
        (count == 2 ? level.twoTickGroup : level.threeTickGroup) = Ref<engine::GameObject>(&group);
        for (int i = 0; i < count; ++i) {
            const float x = count == 2 ? 0.3f + 0.4f * i : 0.1f + 0.4f * i;
            engine::GameObject& tick = Box(group, "ParkSpotTick" + std::to_string(i), {x, 0.5f}, {52.0f, 52.0f}).gameObject();
            tick.tag = "ParkSpotTicks";
            Look(*tick.AddComponent<engine::Image>(), i == 0 ? level.finishedTickColor : kControl, 26.0f);
            engine::GameObject& mark = Caption(tick, "ParkTick", "✓", 36).gameObject();
            mark.SetActive(false);
        }
    }

    engine::GameObject& help = Box(gameScreen, "parkGearHelp", {0.5f, 0.7f}, {500.0f, 80.0f}).gameObject();
    Look(*help.AddComponent<engine::Image>(), kPanel);
    Caption(help, "parkGearHelpCaption", "Shift to P to park", kCaptionSize, Palette::accent);
    help.SetActive(false);
    level.parkGearHelp = Ref<engine::GameObject>(&help);
    engine::GameObject& next = Box(gameScreen, "goToNextSpot", {0.5f, 0.62f}, {500.0f, 80.0f}).gameObject();
    Look(*next.AddComponent<engine::Image>(), kPanel);
    Caption(next, "goToNextSpotCaption", "Drive to the next spot", kCaptionSize, Palette::positive);
    next.SetActive(false);
    level.goToNextSpot = Ref<engine::GameObject>(&next);

    // The hold display of the spots: child 0 the radial fill, child 1 the text.
    engine::GameObject& hold = Box(gameScreen, "sensorOnay", {0.5f, 0.5f}, {160.0f, 160.0f}).gameObject();
    hold.AddComponent<engine::CanvasGroup>();
    // A dark disc under the ring so the fill reads against the car it sits over.
    auto* disc = hold.AddComponent<engine::Image>();
    Look(*disc, kPanel, 80.0f);
    disc->raycastTarget = false;
    auto* fill = Box(hold, "fill", {0.5f, 0.5f}, {160.0f, 160.0f}).gameObject().AddComponent<engine::Image>();
    fill->type = engine::Image::Type::Filled;
    fill->fillMethod = engine::Image::FillMethod::Radial360;
    fill->colour = engine::Color::WithAlpha(Palette::positive, 0.85f);
    Label(hold, "text", {0.5f, 0.5f}, {160.0f, 60.0f}, "");
    hold.SetActive(false);

    engine::GameObject& countDown = Box(canvas, "countDownObject", {0.5f, 0.5f}, {600.0f, 200.0f}).gameObject();
    Look(*countDown.AddComponent<engine::Image>(), kPanel, 32.0f);
    level.countDownObject = Ref<engine::GameObject>(&countDown);
    level.countDownText = Ref<engine::Text>(Label(countDown, "countDownText", {0.5f, 0.5f}, {600.0f, 200.0f}, ""));
    level.countDownText->fontSize = kTitleSize * 2;
    level.countDownText->colour = Palette::accent;

    TutorialInterface::Build(canvas, level);
    engine::GameObject& paused = Panel(canvas, "pausedPanel", false);
    Look(*paused.AddComponent<engine::Image>(), kPanel, 0.0f);
    Caption(paused, "pausedCaption", "PAUSED", kTitleSize);
    level.pausedPanel = Ref<engine::GameObject>(&paused);
    // The same toggle as the back key; the ways out run at full speed again (they reset it).
    Action(paused, "ResumeGame", {0.5f, 0.38f}, "RESUME", [lv] { lv->EscapeKey(); }, {320.0f, 100.0f});
    Action(paused, "pauseRetry", {0.4f, 0.25f}, "RETRY", [lv] { lv->RetryLevel(); });
    Action(paused, "pauseMenu", {0.6f, 0.25f}, "MENU", [lv] { lv->ReturnToMenu(); });

    // Finish: the level dims behind one centred card that holds both outcomes.
    engine::GameObject& finish = Panel(canvas, "finishScreen", false);
    Look(*finish.AddComponent<engine::Image>(), engine::Color::WithAlpha(engine::Color::black, 0.5f), 0.0f);
    level.finishScreen = Ref<engine::GameObject>(&finish);
    engine::GameObject& card = Box(finish, "finishCard", {0.5f, 0.53f}, {900.0f, 640.0f}).gameObject();
    Look(*card.AddComponent<engine::Image>(), engine::Color::WithAlpha(Palette::panel, 0.92f), 32.0f);
    engine::GameObject& success = Panel(finish, "successGroup", true);
    level.successGroup = Ref<engine::GameObject>(&success);
    engine::GameObject& fail = Panel(finish, "failGroup", false);
    level.failGroup = Ref<engine::GameObject>(&fail);
    Label(success, "successTitle", {0.5f, 0.74f}, {800.0f, 90.0f}, "PARKED!")->fontSize = kTitleSize;
    auto* failTitle = Label(fail, "failTitle", {0.5f, 0.6f}, {800.0f, 90.0f}, "LEVEL FAILED");
    failTitle->fontSize = kTitleSize;
    failTitle->colour = Palette::negative;
    for (int i = 0; i < 3; ++i) {
        engine::GameObject& star =
            Box(success, "stars" + std::to_string(i), {0.4f + 0.1f * i, 0.62f}, {120.0f, 120.0f}).gameObject();
        Look(*star.AddComponent<engine::Image>(), Palette::star, 60.0f);
        star.SetActive(false);
        level.stars.emplace_back(&star);
    }
    // Coins and progress belong to both outcomes: a lost level pays its consolation here too.
    level.coinText = Ref<engine::Text>(Label(finish, "coinText", {0.5f, 0.5f}, {300.0f, 80.0f}, ""));
    level.coinText->colour = Palette::coin;
    level.progressText = Ref<engine::Text>(Label(finish, "progressText", {0.5f, 0.4f}, {300.0f, 60.0f}, ""));
    level.progressText->colour = Palette::textMuted;
    level.progressBar =
        Ref<engine::Slider>(Bar(finish, "progressBar", {0.5f, 0.34f}, {600.0f, 30.0f}, Palette::positive));

    // The ways out: next only after a win, retry and back after either outcome.
    auto ref = [](engine::GameObject& object) { return Ref<engine::GameObject>(&object); };
    level.nextButton = ref(Action(success, "nextButton", {0.66f, 0.22f}, "NEXT", [lv] { lv->NextLevel(); }));
    level.retryButton = ref(Action(finish, "retryButton", {0.5f, 0.22f}, "RETRY", [lv] { lv->RetryLevel(); }));
    level.backButton = ref(Action(finish, "backButton", {0.34f, 0.22f}, "MENU", [lv] { lv->ReturnToMenu(); }));
    FinishExtras(canvas, finish, success, level);
    ContinuePanel(canvas, level);
    FuelInterface::Build(canvas, gameScreen, level);
    SensorPanel::Build(gameScreen);
    LevelAudio::Wire(level);  // the level's own clips ride on the controller the interface drives

    engine::GameObject& fade = Panel(canvas, "fadePanel", true);
    auto* fadeImage = fade.AddComponent<engine::Image>();
    fadeImage->raycastTarget = false;
    fadeImage->colour = engine::Color::black;
    auto* fadeGroup = fade.AddComponent<engine::CanvasGroup>();
    fadeGroup->blocksRaycasts = false;
    level.fadePanel = Ref<engine::CanvasGroup>(fadeGroup);
    return &hold;
}

/*
 * Makes the menu's widgets from a few shared pieces, so that screens agree in size, colour and
 * touch behaviour. Box places a rectangle, Fill paints it, and Value or Label puts text on it;
 * buttons, switches, lists, entry fields and popups are combinations of these. Label differs from
 * Value in that its text is also registered for translation, which is why the widgets with fixed
 * wording need a kit instance while the others are static. Texts ignore touches, so the painted
 * shape beneath them takes the tap.
 */
#include "content/menu/MenuKit.h"
#include "content/menu/SwitchLook.h"

#include "game/services/languageManager.h"

#include "engine/core/GameObject.h"
#include "engine/core/TextAnchor.h"
#include "engine/render/Color.h"
#include "engine/render/Palette.h"
#include "engine/ui/Button.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"

#include <algorithm>

using engine::Palette;
using engine::Ref;

const glm::vec4 MenuKit::kBackdrop = engine::Color::Rgb(0x141A24);
const glm::vec4 MenuKit::kCard = engine::Color::WithAlpha(Palette::panel, 0.96f);
const glm::vec4 MenuKit::kControl = Palette::panelLight;
const glm::vec4 MenuKit::kDim = engine::Color::WithAlpha(engine::Color::black, 0.62f);

namespace {

engine::Text& Style(engine::Text& text, int size, const glm::vec4& colour, bool bold) {
    text.fontSize = size;
    text.colour = colour;
    text.bold = bold;
    text.alignment = engine::TextAnchor::MiddleCenter;
    // Words never catch a finger: a tap on a caption presses the control under it.
    text.raycastTarget = false;
    return text;
}

// Tints kept close to the colour, so a press reads as a press and not as a change of colour.
void Tints(engine::Selectable& control) {
    control.colors.highlightedColor = {1.08f, 1.08f, 1.08f, 1.0f};
    control.colors.pressedColor = {0.82f, 0.82f, 0.82f, 1.0f};
    control.colors.disabledColor = {0.6f, 0.6f, 0.6f, 0.55f};
}

}  // namespace

engine::RectTransform& MenuKit::Box(engine::GameObject& parent, const std::string& name, glm::vec2 anchor,
                                    glm::vec2 size, glm::vec2 position) {
    engine::RectTransform& rt = engine::RectTransform::Of(parent).CreateChild(name);
    rt.Pin(anchor, size, position);
    // On an edge the box hangs from it; anywhere else it is centred on the anchor point.
    auto pivot = [](float a) { return (a == 0.0f || a == 1.0f) ? a : 0.5f; };
    // The test for an edge is exact. Anchor (1, 0.5) gives pivot (1, 0.5), so the box's right side
    // sits on the parent's right edge and its height is centred; an anchor of 0.98 counts as
    // inside and centres the box on that point.
    rt.pivot = {pivot(anchor.x), pivot(anchor.y)};
    return rt;
}

engine::GameObject& MenuKit::Layer(engine::GameObject& parent, const std::string& name, bool active) {
    engine::RectTransform& rt = engine::RectTransform::Of(parent).CreateChild(name);
    rt.Stretch();
    // An inactive layer can still be given children and components, as Switch does with its "on"
    // layer.
    rt.gameObject().SetActive(active);
    return rt.gameObject();
}

// Adds a new Image on each call, so call it once per object. The image is returned so that callers
// can turn off `raycastTarget` on shapes that are only decoration.
engine::Image& MenuKit::Fill(engine::GameObject& object, const glm::vec4& colour, float corner) {
    auto* image = object.AddComponent<engine::Image>();
    image->colour = colour;
    image->cornerRadius = corner;
    return *image;
}

void MenuKit::Register(engine::Text& text, const Words& words) {
    // Without a language manager the label simply keeps its English text. The strings are passed
    // by position, so their order here must match the fields of the list's entry.
    if (words_) words_->textList.push_back({Ref<engine::Text>(&text), words.tr, words.eng, words.ru, words.pt});
}

engine::Text& MenuKit::Label(engine::GameObject& parent, const std::string& name, glm::vec2 anchor, glm::vec2 size,
                             const Words& words, int fontSize, const glm::vec4& colour) {
    engine::Text& text = Value(parent, name, anchor, size, fontSize, colour);
    text.text = words.eng;
    // The same words run longer in some languages: they shrink to their box rather than spill.
    text.resizeTextForBestFit = true;
    // The floor is half the size but not under 20, and never above the size itself: 52 may shrink
    // to 26, 34 to 20, and a 16-point label stays at 16.
    text.resizeTextMinSize = std::min(fontSize, std::max(kSmallSize - 6, fontSize / 2));
    text.resizeTextMaxSize = fontSize;
    Register(text, words);
    return text;
}

engine::Text& MenuKit::Value(engine::GameObject& parent, const std::string& name, glm::vec2 anchor, glm::vec2 size,
                             int fontSize, const glm::vec4& colour) {
    auto* text = Box(parent, name, anchor, size).gameObject().AddComponent<engine::Text>();
    // Text of 40 and up comes out bold, so a 52-point title is and 34-point body text is not.
    // Callers that want otherwise set `bold` afterwards.
    return Style(*text, fontSize, colour, fontSize >= kButtonSize);
}

engine::Button& MenuKit::Action(engine::GameObject& parent, const std::string& name, glm::vec2 anchor,
                                glm::vec2 size, const Words& caption, bool primary, std::function<void()> click,
                                int captionSize) {
    engine::GameObject& object = Box(parent, name, anchor, size).gameObject();
    // The radius is capped at half the height: a 96-unit button gets the usual 22, a 30-unit one
    // gets 15 and ends in half circles.
    Fill(object, primary ? Palette::accent : kControl, std::min(kCorner, size.y * 0.5f));
    auto* button = object.AddComponent<engine::Button>();
    Tints(*button);
    engine::Text& text = Label(object, name + "Caption", {0.5f, 0.5f}, size, caption, captionSize,
                               primary ? Palette::panel : Palette::text);
    text.resizeTextForBestFit = true;
    // Raises the floor Label has just set, so a 34-point caption stops shrinking at 26 and not at
    // 20. `captionSize` must therefore be at least `kSmallSize`, or the minimum would pass the
    // maximum.
    text.resizeTextMinSize = kSmallSize;
    text.resizeTextMaxSize = captionSize;
    // An empty `click` adds no listener, which lets a caller pass {} and wire the returned button
    // elsewhere.
    if (click) button->onClick.AddListener(std::move(click));
    return *button;
}

engine::Button& MenuKit::IconButton(engine::GameObject& parent, const std::string& name, glm::vec2 anchor,
                                    float diameter, const std::string& glyph, std::function<void()> click) {
    engine::GameObject& object = Box(parent, name, anchor, {diameter, diameter}).gameObject();
    // Half the side as corner radius turns the square into a disc. The glyph is half the diameter
    // too, so a 100-unit button shows it at 50.
    Fill(object, kControl, diameter * 0.5f);
    auto* button = object.AddComponent<engine::Button>();
    Tints(*button);
    Value(object, name + "Glyph", {0.5f, 0.5f}, {diameter, diameter}, static_cast<int>(diameter * 0.5f),
          Palette::text).text = glyph;
    if (click) button->onClick.AddListener(std::move(click));
    return *button;
}

engine::Toggle& MenuKit::Switch(engine::GameObject& parent, const std::string& name, glm::vec2 anchor) {
    constexpr glm::vec2 kTrack{132.0f, 64.0f};
    constexpr float kKnob = 52.0f;
    // The gap round the knob: (64 - 52) / 2 = 6. The off knob then covers 6 to 58 of the 132-unit
    // track and the on knob 74 to 126.
    constexpr float kInset = (kTrack.y - kKnob) * 0.5f;
    engine::GameObject& object = Box(parent, name, anchor, kTrack).gameObject();
    Fill(object, Palette::panelBorder, kTrack.y * 0.5f);
    auto* knobOff = Box(object, "knobOff", {0.0f, 0.5f}, {kKnob, kKnob}, {kInset, 0.0f}).gameObject().AddComponent<engine::Image>();
    knobOff->colour = Palette::textMuted;
    knobOff->cornerRadius = kKnob * 0.5f;
    knobOff->raycastTarget = false;
    // The "on" look covers the whole track, knob and all.
    engine::GameObject& on = Layer(object, "on", false);
    // Neither this layer nor the knobs take touches, so a tap lands on the track that carries the
    // Toggle, whichever look is showing.
    Fill(on, Palette::positive, kTrack.y * 0.5f).raycastTarget = false;
    auto* knobOn = Box(on, "knobOn", {1.0f, 0.5f}, {kKnob, kKnob}, {-kInset, 0.0f}).gameObject().AddComponent<engine::Image>();
    knobOn->colour = Palette::text;
    knobOn->cornerRadius = kKnob * 0.5f;
    knobOn->raycastTarget = false;
    auto* toggle = object.AddComponent<engine::Toggle>();
    Tints(*toggle);
    auto* look = object.AddComponent<SwitchLook>();
    // The toggle and the "on" layer are joined through SwitchLook; Switch itself only creates that
    // layer hidden, so without these two handles the look would have nothing to work with.
    look->toggle = Ref<engine::Toggle>(toggle);
    look->onLook = Ref<engine::GameObject>(&on);
    return *toggle;
}

engine::Dropdown& MenuKit::Choice(engine::GameObject& parent, const std::string& name, glm::vec2 anchor,
                                  glm::vec2 size) {
    engine::GameObject& object = Box(parent, name, anchor, size).gameObject();
    Fill(object, kControl, kCorner);
    auto* dropdown = object.AddComponent<engine::Dropdown>();
    Tints(*dropdown);
    // The label sits left of centre to leave room for the arrow. In a 400-unit control it covers
    // 25 to 335 and the arrow 343 to 393. The options are left for the caller to add.
    engine::Text& caption = Value(object, "Label", {0.45f, 0.5f}, {size.x - 90.0f, size.y}, kBodySize, Palette::text);
    Value(object, "Arrow", {0.92f, 0.5f}, {50.0f, size.y}, kBodySize, Palette::accent).text = "\u25BE";
    dropdown->captionText = Ref<engine::Text>(&caption);
    dropdown->itemHeight = size.y;
    dropdown->itemFontSize = kBodySize;
    dropdown->listColour = engine::Color::WithAlpha(Palette::panel, 0.98f);
    dropdown->itemColour = kControl;
    dropdown->selectedItemColour = Palette::accent;
    dropdown->itemTextColour = Palette::text;
    return *dropdown;
}

engine::InputField& MenuKit::Entry(engine::GameObject& parent, const std::string& name, glm::vec2 anchor,
                                   glm::vec2 size, const Words& placeholder) {
    engine::GameObject& object = Box(parent, name, anchor, size).gameObject();
    Fill(object, engine::Color::Rgb(0x10151D), kCorner);
    auto* field = object.AddComponent<engine::InputField>();
    Tints(*field);
    // The typed text is a Value, so a language change cannot overwrite what the player entered;
    // the hint below is a Label and does get translated. Both share one box, 20 units in from each
    // side.
    engine::Text& shown = Value(object, "Text", {0.5f, 0.5f}, {size.x - 40.0f, size.y}, kBodySize, Palette::text);
    shown.bold = false;
    engine::Text& hint = Label(object, "Placeholder", {0.5f, 0.5f}, {size.x - 40.0f, size.y}, placeholder,
                               kBodySize, Palette::textMuted);
    hint.bold = false;
    field->textComponent = Ref<engine::Text>(&shown);
    field->placeholder = Ref<engine::Graphic>(&hint);
    field->characterLimit = 16;
    return *field;
}

engine::GameObject& MenuKit::Coin(engine::GameObject& parent, const std::string& name, glm::vec2 anchor,
                                  float diameter) {
    engine::GameObject& coin = Box(parent, name, anchor, {diameter, diameter}).gameObject();
    Fill(coin, engine::Color::Rgb(0xC9971C), diameter * 0.5f).raycastTarget = false;
    // For a 96-unit coin the face is about 71 across, which leaves a rim of some 12 units, and the
    // mark's size is cut down to 49.
    const float inner = diameter * 0.74f;
    Fill(Box(coin, "face", {0.5f, 0.5f}, {inner, inner}).gameObject(), Palette::coin, inner * 0.5f).raycastTarget =
        false;
    Value(coin, "mark", {0.5f, 0.5f}, {inner, inner}, static_cast<int>(inner * 0.7f), engine::Color::Rgb(0xB07F10))
        .text = "C";
    return coin;
}

engine::GameObject& MenuKit::Popup(engine::GameObject& parent, const std::string& name, const Words& title,
                                   const Words& text, engine::Text** body) {
    engine::GameObject& popup = Layer(parent, name, true);
    // The dim layer catches taps, so the menu behind a popup cannot be pressed through it.
    Fill(popup, kDim, 0.0f);
    // MenuPopupsBuilder looks up "card" and "card/closeButton" by name, so renaming either breaks
    // that lookup.
    engine::GameObject& card = Box(popup, "card", {0.5f, 0.5f}, {880.0f, 520.0f}).gameObject();
    Fill(card, kCard, 32.0f);
    Label(card, "title", {0.5f, 0.82f}, {800.0f, 90.0f}, title, 52, Palette::accent);
    // A text the code writes when it opens the popup gets no translation entry: the language
    // refresh would put the placeholder back over it.
    engine::Text& words = text.eng.empty()
                              ? Value(card, "text", {0.5f, 0.52f}, {780.0f, 200.0f}, kBodySize, Palette::text)
                              : Label(card, "text", {0.5f, 0.52f}, {780.0f, 200.0f}, text, kBodySize, Palette::text);
    words.bold = false;
    // Set for both kinds of text, so a caller can keep the pointer and write the message later.
    if (body) *body = &words;
    Ref<engine::GameObject> self(&popup);
    // The button's name also picks its sound: MenuSoundsBuilder gives names containing "close" the
    // back click.
    Action(card, "closeButton", {0.5f, 0.15f}, {300.0f, 96.0f}, {"TAMAM", "OK", "ОК", "OK"}, true, [self] {
        if (self) self->SetActive(false);
    });
    // Callers get the popup hidden and show it by activating it; the OK handler hides it again
    // without destroying it, so one object serves every opening.
    popup.SetActive(false);
    return popup;
}

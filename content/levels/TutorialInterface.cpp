/*
 * Builds the lesson overlay as one stretched child of the level canvas and hands its parts to the
 * objects that use them. Build finds the scene's languageManager, adds the InGameTutorial
 * component, then fills its refs as the two banners, the lever and the hell card are made.
 * Messages and captions go through one Words object, which registers them for translation; the
 * gear letters are set directly. The lever is shared: InGameTutorial gets its holder,
 * GameManagement its slider.
 */
#include "content/levels/TutorialInterface.h"

#include "content/levels/LevelKit.h"

#include "game/level/GameManagement.h"
#include "game/level/InGameTutorial.h"
#include "game/services/languageManager.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/TextAnchor.h"
#include "engine/core/Transform.h"
#include "engine/render/Color.h"
#include "engine/render/Palette.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"

#include <string>

using engine::Palette;
using engine::Ref;

namespace {

// The level kit's look (canvas units at the 1920×1080 reference).
using LevelKit::kCorner;
constexpr int kBannerSize = 36;   // banner text
constexpr int kCaptionSize = 40;  // lever letters
const glm::vec4 kBanner = engine::Color::WithAlpha(Palette::panel, 0.9f);
const glm::vec4 kTrack = engine::Color::WithAlpha(Palette::panel, 0.72f);

// Looks at the scene's root objects alone and takes the first languageManager found. It returns
// null when the canvas is in no scene or no root carries one; Words accepts that null.
languageManager* SceneWords(engine::GameObject& canvas) {
    if (!canvas.scene()) return nullptr;
    for (engine::GameObject* root : canvas.scene()->GetRootGameObjects())
        if (auto* words = root->GetComponent<languageManager>()) return words;
    return nullptr;
}

// A fixed label: English until the scene's language applies, then the dictionary's word. A word
// the dictionary lacks shows its key, so the gap is seen.
class Words {
public:
    explicit Words(languageManager* words) : words_(words) {}

    // Creates a child pinned at `anchor`, sets its look, then its word. The returned reference
    // lets a caller change what is fixed here, as the hell card does to drop the bold.
    engine::Text& Label(engine::GameObject& parent, const std::string& name, glm::vec2 anchor, glm::vec2 size,
                        const std::string& key, int fontSize, const glm::vec4& colour) {
        engine::RectTransform& rt = engine::RectTransform::Of(parent).CreateChild(name);
        rt.Pin(anchor, size);
        auto* text = rt.gameObject().AddComponent<engine::Text>();
        text->fontSize = fontSize;
        text->colour = colour;
        text->bold = true;
        text->alignment = engine::TextAnchor::MiddleCenter;
        text->resizeTextForBestFit = true;
        // Best fit may go down to half the asked size, by integer division: a banner's 36 can
        // shrink to 18.
        text->resizeTextMinSize = fontSize / 2;
        text->resizeTextMaxSize = fontSize;
        text->raycastTarget = false;
        const Word* word = Find(key);
        text->text = word ? word->Eng : key;
        // The entry keeps the text together with its four words, so applying a language needs no
        // second look-up. A label that shows its key is not listed and keeps the key.
        if (word && words_)
            words_->textList.push_back({Ref<engine::Text>(text), word->Tr, word->Eng, word->Ru, word->Pt});
        return *text;
    }

private:
    // A linear search in which the first match wins. Without a languageManager it ends like an
    // unknown key: an error is logged and null returned, once for each label. The pointer leads
    // into wordList, so it must not be kept past a change of that list.
    const Word* Find(const std::string& key) const {
        if (words_)
            for (const Word& w : words_->wordList)
                if (w.key == key) return &w;
        engine::Log::Error("Level tutorial: the dictionary has no word \"" + key +
                           "\"; the label shows the key.");
        return nullptr;
    }

    languageManager* words_;
};

using LevelKit::Box;

engine::Image& Look(engine::GameObject& object, const glm::vec4& colour, float corner = kCorner) {
    auto* image = object.AddComponent<engine::Image>();
    image->colour = colour;
    image->cornerRadius = corner;
    return *image;
}

// A banner that shows words only: it takes no touches, so whatever lies under it stays usable.
engine::GameObject& Banner(Words& words, engine::GameObject& parent, const std::string& name,
                           glm::vec2 anchor, glm::vec2 size, const std::string& key,
                           const glm::vec4& textColour) {
    engine::GameObject& banner = Box(parent, name, anchor, size).gameObject();
    Look(banner, kBanner).raycastTarget = false;
    // The words get 24 units free at each side and 8 above and below: a 1100 by 120 banner leaves
    // them 1052 by 104.
    words.Label(banner, "text", {0.5f, 0.5f}, {size.x - 48.0f, size.y - 16.0f}, key, kBannerSize, textColour);
    banner.SetActive(false);
    return banner;
}

// The lesson lever: the level lever's shape (D at the top, P at the bottom), in the accent colour
// with a caption above, so the player sees which lever the lesson means. It stands above the gas
// pedal, beside the level lever.
engine::Slider& Lever(Words& words, engine::GameObject& parent) {
    engine::GameObject& holder = Box(parent, "tutorialLever", {0.835f, 0.53f}, {150.0f, 440.0f}).gameObject();
    words.Label(holder, "caption", {0.5f, 0.955f}, {150.0f, 40.0f}, "TutorialLever", 28, Palette::accent);
    engine::RectTransform& rt = Box(holder, "tutorialGear", {0.5f, 0.45f}, {110.0f, 340.0f});
    Look(rt.gameObject(), kTrack);
    engine::RectTransform& fill = rt.CreateChild("Fill");
    fill.Stretch();
    Look(fill.gameObject(), Palette::accent).raycastTarget = false;
    auto* lever = rt.gameObject().AddComponent<engine::Slider>();
    lever->fillRect = Ref<engine::RectTransform>(&fill);
    lever->direction = engine::Slider::Direction::TopToBottom;
    // Four whole stops counted from the top: 0 is D, 1 is N, 2 is R and 3 is P, the order of
    // kGears below. The lever starts at D, set without raising a change.
    lever->SetMinValue(0.0f);
    lever->SetMaxValue(3.0f);
    lever->SetWholeNumbers(true);
    lever->SetValueWithoutNotify(0.0f);
    static constexpr const char* kGears[] = {"D", "N", "R", "P"};
    // Puts the letters at the slider's stops: i = 0 gives anchor 1.0 (D, top edge), 1 about 0.67,
    // 2 about 0.33 and 3 gives 0 (P, bottom edge). Another number of gears needs a new divisor and
    // a new slider maximum.
    for (int i = 0; i < 4; ++i) {
        engine::RectTransform& mark =
            Box(rt.gameObject(), std::string("caption") + kGears[i], {0.5f, 1.0f - i / 3.0f}, {60.0f, 60.0f});
        auto* text = mark.gameObject().AddComponent<engine::Text>();
        text->text = kGears[i];
        text->fontSize = kCaptionSize;
        text->bold = true;
        text->colour = Palette::text;
        text->alignment = engine::TextAnchor::MiddleCenter;
        text->raycastTarget = false;
    }
    return *lever;
}

// Builds a dimming layer over the whole canvas with the card in its middle. The layer does not
// clear raycastTarget as the banners do, and the card's button calls FinishHellModeTutorial. It is
// built hidden.
engine::GameObject& HellCard(Words& words, engine::GameObject& parent, InGameTutorial& tutorial) {
    engine::RectTransform& panelRt = engine::RectTransform::Of(parent).CreateChild("hellTutorialPanel");
    panelRt.Stretch();
    engine::GameObject& panel = panelRt.gameObject();
    Look(panel, engine::Color::WithAlpha(engine::Color::black, 0.5f), 0.0f);
    engine::GameObject& card = Box(panel, "hellTutorialCard", {0.5f, 0.5f}, {900.0f, 520.0f}).gameObject();
    Look(card, engine::Color::WithAlpha(Palette::panel, 0.95f), 32.0f);
    words.Label(card, "title", {0.5f, 0.82f}, {800.0f, 80.0f}, "HellTutorialTitle", 64, Palette::negative);
    engine::Text& body =
        words.Label(card, "text", {0.5f, 0.52f}, {780.0f, 180.0f}, "HellTutorialText", 40, Palette::text);
    body.bold = false;
    engine::GameObject& button =
        Box(card, "FinishHellModeTutorial", {0.5f, 0.17f}, {360.0f, 100.0f}).gameObject();
    Look(button, Palette::negative);
    words.Label(button, "caption", {0.5f, 0.5f}, {340.0f, 90.0f}, "HellTutorialButton", 44, Palette::text);
    InGameTutorial* t = &tutorial;
    button.AddComponent<engine::Button>()->onClick.AddListener([t] { t->FinishHellModeTutorial(); });
    panel.SetActive(false);
    return panel;
}

}  // namespace

void TutorialInterface::Build(engine::GameObject& canvas, GameManagement& level) {
    // Needed during the build alone: what lasts is the entries it adds to the manager's textList.
    Words words(SceneWords(canvas));
    engine::RectTransform& rootRt = engine::RectTransform::Of(canvas).CreateChild("InGameTutorial");
    rootRt.Stretch();
    engine::GameObject& root = rootRt.gameObject();
    auto& tutorial = *root.AddComponent<InGameTutorial>();

    // Above the level's own hints ("Shift to P", the next spot), below the clock.
    tutorial.firstPanel = Ref<engine::GameObject>(&Banner(
        words, root, "firstPanel", {0.5f, 0.8f}, {1100.0f, 120.0f}, "TutorialFirstPanel", Palette::text));
    // Under the spot's hold ring, where the eye is while the car settles.
    tutorial.parkedPanel = Ref<engine::GameObject>(&Banner(
        words, root, "parkedPanel", {0.5f, 0.34f}, {900.0f, 110.0f}, "TutorialParked", Palette::positive));
    engine::Slider& lever = Lever(words, root);
    // The slider sits on `tutorialGear`, whose parent is the holder `tutorialLever`. The tutorial
    // gets the holder, so switching it on or off takes the caption along with the track.
    tutorial.tutorialLever = Ref<engine::GameObject>(&lever.transform().parent()->gameObject());
    level.tutorialGear = Ref<engine::Slider>(&lever);
    tutorial.hellTutorialPanel = Ref<engine::GameObject>(&HellCard(words, root, tutorial));
}

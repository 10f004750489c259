#pragma once

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

#include <functional>
#include <string>

namespace engine {
class Button;
class Dropdown;
class GameObject;
class Image;
class InputField;
class RectTransform;
class Text;
class Toggle;
}
class languageManager;

// The menu's look in one place: dark rounded cards over a deep blue backdrop, light type, the
// accent for the one action a screen is about. Sizes are canvas units at the 1920×1080 reference.
// Every fixed label is registered with the scene's localization controller in all four languages.
class MenuKit {
public:
    // A label's text in "Tr", "Eng", "Ru", "Pt".
    struct Words {
        std::string tr, eng, ru, pt;
    };

    static constexpr float kCorner = 22.0f;    ///< panel and control corner radius
    static constexpr int kTitleSize = 64;      ///< panel titles
    static constexpr int kButtonSize = 40;     ///< button captions
    static constexpr int kBodySize = 34;       ///< running text
    static constexpr int kSmallSize = 26;      ///< hints, secondary captions

    static const glm::vec4 kBackdrop;   ///< the screen behind everything
    static const glm::vec4 kCard;       ///< panels and popups
    static const glm::vec4 kControl;    ///< secondary buttons
    static const glm::vec4 kDim;        ///< behind a popup

    explicit MenuKit(languageManager* words) : words_(words) {}

    // A box at `anchor` of the parent, `position` away: hanging from the edge when the anchor is on
    // one (0 or 1 on an axis), centred on the anchor otherwise.
    static engine::RectTransform& Box(engine::GameObject& parent, const std::string& name, glm::vec2 anchor,
                                      glm::vec2 size, glm::vec2 position = {0.0f, 0.0f});
    // A full-size child, active or not.
    static engine::GameObject& Layer(engine::GameObject& parent, const std::string& name, bool active);
    static engine::Image& Fill(engine::GameObject& object, const glm::vec4& colour, float corner = kCorner);

    // A fixed label in four languages; the English text is shown until the language applies.
    engine::Text& Label(engine::GameObject& parent, const std::string& name, glm::vec2 anchor, glm::vec2 size,
                        const Words& words, int fontSize, const glm::vec4& colour);
    // A label whose text the code sets (no translation entry).
    static engine::Text& Value(engine::GameObject& parent, const std::string& name, glm::vec2 anchor, glm::vec2 size,
                               int fontSize, const glm::vec4& colour);
    // A button with a caption; `primary` buttons carry the accent colour.
    engine::Button& Action(engine::GameObject& parent, const std::string& name, glm::vec2 anchor, glm::vec2 size,
                           const Words& caption, bool primary, std::function<void()> click,
                           int captionSize = kButtonSize);
    // A round icon button: one glyph, no words.
    static engine::Button& IconButton(engine::GameObject& parent, const std::string& name, glm::vec2 anchor,
                                      float diameter, const std::string& glyph, std::function<void()> click);
    // An on/off switch: grey track with the knob on the left, green with the knob on the right.
    static engine::Toggle& Switch(engine::GameObject& parent, const std::string& name, glm::vec2 anchor);
    static engine::Dropdown& Choice(engine::GameObject& parent, const std::string& name, glm::vec2 anchor,
                                    glm::vec2 size);
    engine::InputField& Entry(engine::GameObject& parent, const std::string& name, glm::vec2 anchor, glm::vec2 size,
                              const Words& placeholder);
    // The coin mark: a gold disc with a darker ring.
    static engine::GameObject& Coin(engine::GameObject& parent, const std::string& name, glm::vec2 anchor,
                                    float diameter);

    // A popup: dimmed screen, a centred card with a title, a body text and an OK button that
    // closes it. Returns the popup (inactive); `body` receives the card's text.
    engine::GameObject& Popup(engine::GameObject& parent, const std::string& name, const Words& title,
                              const Words& text, engine::Text** body = nullptr);

private:
    void Register(engine::Text& text, const Words& words);

    languageManager* words_;
};

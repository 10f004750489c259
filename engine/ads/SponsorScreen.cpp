/*
 * Builds the sponsor screen once as a hidden tree of UI objects, then only shows, hides and
 * updates it. The constructor registers two procedural sprites, a gradient and a ring, in the
 * shared atlas and lays out backdrop, words, countdown and close button under one root. The object
 * keeps Refs to the root, the number and the ring, and the methods check them before use, since
 * the scene objects can vanish first. The number starts out blank, so SetRemaining should come
 * before Open.
 */
#include "engine/ads/SponsorScreen.h"

#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/core/TextAnchor.h"
#include "engine/render/Color.h"
#include "engine/render/SpriteAtlas.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

#include <glm/glm.hpp>

#include <cmath>
#include <utility>

namespace engine {

namespace {

constexpr const char* kGradientSprite = "sponsor_gradient";
constexpr const char* kRingSprite = "sponsor_ring";
constexpr float kRingInner = 0.8f;  ///< inner radius over outer radius
constexpr glm::vec4 kTop = Color::Rgb(0x1B3A5C);     // deep evening blue
constexpr glm::vec4 kBottom = Color::Rgb(0x2E6F73);  // calm teal
constexpr glm::vec4 kInk = Color::Rgb(0xF4F6FA);
constexpr glm::vec4 kMutedInk = Color::Rgb(0xB8CAD6);

// A tall narrow picture is enough: the painter stretches it over the screen and filters between
// rows, so the bands stay invisible.
void EnsureGradient() {
    SpriteAtlas& atlas = SpriteAtlas::shared();
    // The atlas is shared, so a second screen finds the sprite by name and does not paint it
    // again.
    if (atlas.Find(kGradientSprite)) return;
    atlas.RegisterProcedural(kGradientSprite, 8, 256, [](glm::vec2 p) {
        // Eased, so the middle of the screen, where the words are, stays quiet.
        const float t = p.y * p.y * (3.0f - 2.0f * p.y);
        // t runs from 0 at p.y = 0 (kBottom) to 1 at p.y = 1 (kTop), flat at both ends; p.y = 0.25
        // gives 0.0625 * 2.5, about 0.16.
        return glm::mix(kBottom, kTop, t);
    }, 1);
}

// White ring on clear; the images tint it.
void EnsureRing() {
    SpriteAtlas& atlas = SpriteAtlas::shared();
    if (atlas.Find(kRingSprite)) return;
    atlas.RegisterProcedural(kRingSprite, 128, 128, [](glm::vec2 p) {
        // Distance from the centre, scaled so that the middle of each side is at 1. The corners
        // lie at about 1.41 and stay clear.
        const float r = glm::length(p - glm::vec2(0.5f)) * 2.0f;
        const bool inside = r <= 1.0f && r >= kRingInner;
        return inside ? glm::vec4(1.0f) : glm::vec4(0.0f);
    });
}

RectTransform& Child(GameObject& parent, const std::string& name, glm::vec2 anchor, glm::vec2 size) {
    RectTransform& rt = RectTransform::Of(parent).CreateChild(name);
    rt.Pin(anchor, size);
    return rt;
}

Text& Words(GameObject& parent, const std::string& name, glm::vec2 anchor, glm::vec2 size, const std::string& text,
            int fontSize, const glm::vec4& colour, bool bold) {
    auto* words = Child(parent, name, anchor, size).gameObject().AddComponent<Text>();
    words->text = text;
    words->fontSize = fontSize;
    words->colour = colour;
    words->bold = bold;
    words->alignment = TextAnchor::MiddleCenter;
    // Words let touches through, so the "×" glyph does not take the press from the button beneath
    // it.
    words->raycastTarget = false;
    return *words;
}

}  // namespace

SponsorScreen::SponsorScreen(const std::string& title, const std::string& caption, std::function<void()> onClose) {
    EnsureGradient();
    EnsureRing();
    GameObject* root = GameObject::Create(kRootName, &SceneManager::DontDestroyOnLoadSceneOrCreate());
    root_ = Ref<GameObject>(root);
    root->AddComponent<Canvas>()->sortingOrder = kSortingOrder;
    root->AddComponent<CanvasScaler>();
    RectTransform::Of(*root);

    RectTransform& backdrop = RectTransform::Of(*root).CreateChild("backdrop");
    backdrop.Stretch();
    auto* gradient = backdrop.gameObject().AddComponent<Image>();
    gradient->sprite = kGradientSprite;
    // The backdrop stays a raycast target: a touch on the sponsor screen never reaches the game.

    Words(*root, "title", {0.5f, 0.64f}, {1600.0f, 200.0f}, title, 132, kInk, true);
    // Without a caption no object is made for it.
    if (!caption.empty()) Words(*root, "caption", {0.5f, 0.52f}, {1400.0f, 80.0f}, caption, 40, kMutedInk, false);

    RectTransform& ringBox = Child(*root, "countdownRing", {0.5f, 0.3f}, {190.0f, 190.0f});
    // Two copies of the ring lie on each other: this faint one stays whole, while the brighter
    // "fill" shrinks with the time left.
    auto* track = ringBox.gameObject().AddComponent<Image>();
    track->sprite = kRingSprite;
    track->colour = Color::WithAlpha(kInk, 0.16f);
    track->raycastTarget = false;
    RectTransform& fill = RectTransform::Of(ringBox.gameObject()).CreateChild("fill");
    fill.Stretch();
    ring_ = Ref<Image>(fill.gameObject().AddComponent<Image>());
    ring_->sprite = kRingSprite;
    ring_->colour = Color::WithAlpha(kInk, 0.7f);
    ring_->type = Image::Type::Filled;
    ring_->fillMethod = Image::FillMethod::Radial360;
    ring_->fillOrigin = 2;  // from the top, like a clock
    ring_->raycastTarget = false;
    countdown_ = Ref<Text>(&Words(ringBox.gameObject(), kCountdownName, {0.5f, 0.5f}, {150.0f, 150.0f}, "", 72,
                                  kInk, true));

    RectTransform& closeBox = Child(*root, kCloseName, {1.0f, 1.0f}, {110.0f, 110.0f});
    // With the pivot in the box's own top-right corner, the offset is the gap to the screen's
    // edges: 40 units each way. A centred pivot would push the 110-unit box 15 units off the
    // screen.
    closeBox.pivot = {1.0f, 1.0f};
    closeBox.anchoredPosition = {-40.0f, -40.0f};
    auto* closeImage = closeBox.gameObject().AddComponent<Image>();
    closeImage->colour = Color::WithAlpha(Color::black, 0.28f);
    // Half the box's side, which rounds the square into a circle.
    closeImage->cornerRadius = 55.0f;
    auto* close = closeBox.gameObject().AddComponent<Button>();
    close->onClick.AddListener(std::move(onClose));
    Words(closeBox.gameObject(), "glyph", {0.5f, 0.5f}, {110.0f, 110.0f}, "\u00D7", 72, kInk, false);
    // Hidden only after everything is built; Open makes it visible.
    root->SetActive(false);
}

SponsorScreen::~SponsorScreen() {
    // The root may already be gone, for instance after a runtime reset; then there is nothing left
    // to destroy.
    if (GameObject* root = root_.get()) Object::Destroy(root);
}

void SponsorScreen::Open() {
    if (GameObject* root = root_.get()) root->SetActive(true);
}

void SponsorScreen::Close() {
    if (GameObject* root = root_.get()) root->SetActive(false);
}

bool SponsorScreen::isOpen() const { return root_ && root_->activeSelf(); }

bool SponsorScreen::exists() const { return static_cast<bool>(root_); }

void SponsorScreen::SetRemaining(float remaining, float total) {
    // The last frame usually overshoots, so a negative rest counts as 0.
    const float left = std::max(0.0f, remaining);
    // Rounding up keeps "1" on screen until the time is really over: 4.2 s shows 5, 0.3 s shows 1.
    if (Text* text = countdown_.get()) text->text = std::to_string(static_cast<int>(std::ceil(left)));
    // 2 s left of 5 fills 0.4 of the ring; a total of 0 gives an empty ring instead of a division
    // by zero.
    if (Image* ring = ring_.get()) ring->fillAmount = total > 0.0f ? left / total : 0.0f;
}

}  // namespace engine

/*
 * Keeps a chosen index in step with its caption and, on a click, builds a temporary list of
 * widgets under the outermost canvas. Show creates a blocker, then a list with a button per
 * option. A tap on the blocker or on an option ends in Hide, and an option also passes its index
 * on to Set, the one path that notifies. list_ doubles as the open flag.
 */
#include "engine/ui/Dropdown.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Affine2D.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"

#include <algorithm>

namespace engine {

namespace {

constexpr float kLabelPadding = 20.0f;  ///< canvas units between an item's edge and its text

// Keeps overwriting root on the way up, so the outermost canvas wins over nested ones.
Canvas* RootCanvasOf(GameObject& go) {
    Canvas* root = nullptr;
    for (Transform* t = &go.transform(); t; t = t->parent())
        if (auto* c = t->gameObject().GetComponent<Canvas>()) root = c;
    return root;
}

}  // namespace

void Dropdown::Set(int index, bool notify) {
    // Also guards std::clamp, whose upper bound would be -1 here. With three options, index 7
    // becomes 2.
    if (options.empty()) return;
    const int next = std::clamp(index, 0, static_cast<int>(options.size()) - 1);
    if (next == value_) return;
    value_ = next;
    RefreshShownValue();
    if (notify) onValueChanged.Invoke(value_);
}

void Dropdown::SetValue(int index) { Set(index, true); }
void Dropdown::SetValueWithoutNotify(int index) { Set(index, false); }

void Dropdown::RefreshShownValue() {
    const bool any = value_ >= 0 && value_ < static_cast<int>(options.size());
    if (Text* caption = captionText.get()) caption->text = any ? options[static_cast<std::size_t>(value_)].text : "";
    if (Image* image = captionImage.get()) {
        image->sprite = any ? options[static_cast<std::size_t>(value_)].sprite : "";
        image->SetEnabled(!image->sprite.empty());
    }
}

void Dropdown::AddOptions(const std::vector<std::string>& texts) {
    for (const std::string& t : texts) options.push_back({t, {}});
    RefreshShownValue();
}

void Dropdown::ClearOptions() {
    options.clear();
    // Set is bypassed, so going back to 0 raises no onValueChanged.
    value_ = 0;
    RefreshShownValue();
}

void Dropdown::Start() { RefreshShownValue(); }

void Dropdown::OnDisable() {
    Selectable::OnDisable();
    Hide();
}

void Dropdown::OnPointerClick(PointerEventData&) {
    if (IsInteractable()) Show();
}

void Dropdown::Show() {
    if (isExpanded() || options.empty()) return;
    Canvas* canvas = RootCanvasOf(gameObject());
    if (!canvas) return;
    RectTransform& canvasRect = *canvas->GetComponent<RectTransform>();
    const RectTransform::Frame canvasFrame = canvasRect.Resolve();
    // The dropdown's bounds come in screen pixels while the list is laid out in canvas units, so
    // they go through the inverse map.
    const glm::mat3 toCanvas = glm::inverse(canvasFrame.toParentOrScreen);

    // Behind the list and over everything else: a tap outside closes it.
    RectTransform& blocker = canvasRect.CreateChild("Blocker");
    blocker.Stretch();
    blocker.gameObject().AddComponent<Image>()->colour = glm::vec4(0.0f);
    blocker.gameObject().AddComponent<Button>()->onClick.AddListener([this] { Hide(); });
    blocker_ = &blocker.gameObject();

    // Under the dropdown, or above it when the canvas has no room below.
    const Rect own = GetComponent<RectTransform>()->screenBounds();
    const glm::vec2 lowerLeft = Affine2D::Apply(toCanvas, own.min());
    const glm::vec2 upperRight = Affine2D::Apply(toCanvas, own.max());
    const float height = itemHeight * static_cast<float>(options.size());
    // With the canvas bottom at -540 and the dropdown's lower edge at -300, three 64-unit rows
    // reach -492 and fit; five reach -620, so the list opens upwards.
    const bool below = lowerLeft.y - height >= canvasFrame.rect.y;
    RectTransform& list = canvasRect.CreateChild(gameObject().name + "List");
    list.anchorMin = list.anchorMax = glm::vec2(0.5f);
    // The pivot is the corner touching the dropdown: top left when hanging down, bottom left when
    // growing up.
    list.pivot = below ? glm::vec2(0.0f, 1.0f) : glm::vec2(0.0f, 0.0f);
    list.sizeDelta = {upperRight.x - lowerLeft.x, height};
    // The anchors sit at the canvas centre, so the position is measured from there.
    list.anchoredPosition = glm::vec2(lowerLeft.x, below ? lowerLeft.y : upperRight.y) - canvasFrame.rect.center();
    list.gameObject().AddComponent<Image>()->colour = listColour;
    list_ = &list.gameObject();

    for (std::size_t i = 0; i < options.size(); ++i) {
        RectTransform& item = list.CreateChild("Item" + std::to_string(i));
        item.anchorMin = {0.0f, 1.0f};
        item.anchorMax = {1.0f, 1.0f};
        item.pivot = {0.5f, 1.0f};
        item.sizeDelta = {0.0f, itemHeight};
        item.anchoredPosition = {0.0f, -itemHeight * static_cast<float>(i)};
        item.gameObject().AddComponent<Image>()->colour = static_cast<int>(i) == value_ ? selectedItemColour : itemColour;
        const int index = static_cast<int>(i);
        item.gameObject().AddComponent<Button>()->onClick.AddListener([this, index] {
            // Closed before the value changes, so a listener that calls Show does not have its new
            // list removed by this Hide.
            Hide();
            SetValue(index);
        });
        RectTransform& label = item.CreateChild("Label");
        label.Stretch();
        label.SetOffsetMin({kLabelPadding, 0.0f});
        label.SetOffsetMax({-kLabelPadding, 0.0f});
        Text* text = label.gameObject().AddComponent<Text>();
        text->text = options[i].text;
        text->fontSize = itemFontSize;
        text->colour = itemTextColour;
        text->alignment = TextAnchor::MiddleLeft;
        text->raycastTarget = false;
    }
}

void Dropdown::Hide() {
    Object::Destroy(list_.get());
    Object::Destroy(blocker_.get());
    // isExpanded() reads list_, so this lets Show open a new list straight away.
    list_.reset();
    blocker_.reset();
}

}  // namespace engine

// Which widget a finger lands on: draw order across canvases, and the rules that let touches
// through or stop them.

#include "UiTestSupport.h"

#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiRaycaster.h"

#include <functional>

using namespace engine;
using namespace uitest;

namespace {

// Builds small widget trees and asks UiRaycaster which object lies under a screen point, with no
// frame loop or pointer events involved. The answer depends on the canvas sorting order, then on
// draw order within a canvas, and on the rules of graphics, groups and masks that take a widget
// out of the running. The tests change one property and ask again at once, so a raycast has to
// work from the current state of the tree.
class RaycastTest : public UiTest {};

// Turns a miss, which comes back as a null pointer, into the word "nothing", so that hits and
// misses can be compared as plain strings.
std::string HitName(glm::vec2 at) {
    GameObject* hit = UiRaycaster::Raycast(at);
    return hit ? hit->name : "nothing";
}

TEST_F(RaycastTest, TopMostTargetWinsAcrossCanvasesAndSiblings) {
    Canvas& menu = MakeCanvas("Menu", 0);
    Canvas& popup = MakeCanvas("Popup", 10);
    Panel(menu, "background", {0, 0}, {1920, 1080});
    Image& card = Panel(menu, "card", {100, 100}, {400, 400});
    // Positions count from the parent's corner, so the icon covers 100 to 200 on both axes of the
    // screen.
    Panel(card, "cardIcon", {0, 0}, {100, 100});
    Panel(popup, "dialog", {300, 300}, {400, 400});

    EXPECT_EQ(HitName({150, 150}), "cardIcon") << "a child draws over its parent";
    EXPECT_EQ(HitName({450, 150}), "card");
    EXPECT_EQ(HitName({450, 450}), "dialog") << "the higher sorting order is on top";
    EXPECT_EQ(HitName({1500, 900}), "background");
    EXPECT_EQ(HitName({-5, 10}), "nothing");

    // The list runs from front to back: cardIcon, then card, then background. The dialog starts at
    // (300, 300) and is not under this point.
    const auto all = UiRaycaster::RaycastAll({150, 150});
    ASSERT_EQ(all.size(), 3u);
    EXPECT_EQ(all[1].object->name, "card");
    EXPECT_EQ(all[2].object->name, "background");

    // Below the menu's order of 0, the whole popup drops behind, and the card shows at the same
    // point.
    popup.sortingOrder = -1;
    EXPECT_EQ(HitName({450, 450}), "card");
}

TEST_F(RaycastTest, RulesThatLetATouchThroughToTheWidgetBehind) {
    struct Case {
        const char* label;
        std::function<void(Image& cover, CanvasGroup& group)> change;
        const char* hit;
    };
    const std::vector<Case> cases = {
        {"an opaque cover catches it", [](Image&, CanvasGroup&) {}, "cover"},
        {"a transparent colour still catches it (invisible touch areas)",
         [](Image& c, CanvasGroup&) { c.colour.a = 0.0f; }, "cover"},
        {"a group that is not interactable still covers", [](Image&, CanvasGroup& g) { g.interactable = false; },
         "cover"},
        {"not a raycast target", [](Image& c, CanvasGroup&) { c.raycastTarget = false; }, "target"},
        {"graphic disabled", [](Image& c, CanvasGroup&) { c.SetEnabled(false); }, "target"},
        {"object inactive", [](Image& c, CanvasGroup&) { c.gameObject().SetActive(false); }, "target"},
        {"group does not block raycasts", [](Image&, CanvasGroup& g) { g.blocksRaycasts = false; }, "target"},
        {"group fully transparent", [](Image&, CanvasGroup& g) { g.alpha = 0.0f; }, "target"},
        {"group nearly transparent still catches", [](Image&, CanvasGroup& g) { g.alpha = 0.01f; }, "cover"},
        {"a disabled group has no say", [](Image&, CanvasGroup& g) {
             // Not blocking would by itself let the touch reach the target, so a hit on the cover
             // proves that the disabled group is ignored.
             g.blocksRaycasts = false;
             g.SetEnabled(false);
         }, "cover"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        // The changes alter or disable widgets, so each case starts from an empty scene and its
        // own tree.
        Runtime::Reset();
        Canvas& canvas = MakeCanvas();
        Panel(canvas, "target", {0, 0}, {200, 200});
        // The holder has no graphic of its own. With the cover out of play, the point therefore
        // falls through to the target behind it.
        RectTransform& holder = Box(canvas, "holder", {0, 0}, {200, 200});
        auto& group = *holder.gameObject().AddComponent<CanvasGroup>();
        Image& cover = Panel(holder, "cover", {0, 0}, {200, 200});
        c.change(cover, group);
        EXPECT_EQ(HitName({100, 100}), c.hit);
    }
}

TEST_F(RaycastTest, HitsFollowRotationAndMasks) {
    Canvas& canvas = MakeCanvas();
    RectTransform& bar = Box(canvas, "bar", {400, 500}, {400, 40});
    bar.gameObject().AddComponent<Image>();
    // anchoredPosition places the pivot, so moving the pivot to the middle means the position must
    // be set again. Lying flat, the bar covers x 400 to 800 and y 500 to 540. Upright, it covers x
    // 580 to 620 and y 320 to 720, which swaps the answers for the two points.
    bar.pivot = {0.5f, 0.5f};
    bar.anchoredPosition = {600, 520};  // centred at (600, 520)
    EXPECT_EQ(HitName({750, 520}), "bar");
    EXPECT_EQ(HitName({600, 650}), "nothing");
    bar.transform().SetLocalEulerAngles({0, 0, 90});  // now upright
    EXPECT_EQ(HitName({750, 520}), "nothing");
    EXPECT_EQ(HitName({600, 650}), "bar");

    RectTransform& viewport = Box(canvas, "viewport", {0, 0}, {300, 300});
    viewport.gameObject().AddComponent<RectMask>();
    // The row spans y 250 to 350 and the mask ends at 300, so 280 hits and 320 misses.
    Panel(viewport, "row", {0, 250}, {300, 100});  // half of it sticks out above the viewport
    EXPECT_EQ(HitName({150, 280}), "row");
    EXPECT_EQ(HitName({150, 320}), "nothing") << "what the mask cuts off takes no touches";
}

TEST_F(RaycastTest, TextLabelsCatchTouchesForTheirButtonUnlessToldNot) {
    Canvas& canvas = MakeCanvas();
    Button& button = MakeButton(canvas, "buyButton", {0, 0}, {300, 100});
    Text& label = *Box(button, "label", {0, 0}, {300, 100}).gameObject().AddComponent<Text>();
    // The label is a child drawn over the button, so the raycast names the label and not the
    // button.
    EXPECT_EQ(HitName({150, 50}), "label");
    label.raycastTarget = false;
    EXPECT_EQ(HitName({150, 50}), "buyButton");
}

}  // namespace

// Switches and choices: events only on real changes, groups, and the dropdown's list.

#include "UiTestSupport.h"

#include "engine/ui/Dropdown.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/ToggleGroup.h"
#include "engine/ui/UiPath.h"

using namespace engine;
using namespace uitest;

namespace {

// Taps toggles and a dropdown through the scripted pointer and records what their listeners hear.
// The helpers build the widgets at fixed places, so the tests can tap by screen coordinates, and
// Tap runs the frames that carry the press through to the widget. Recorded lists and log strings
// check the order and number of events as well as the final state. The dropdown tests also follow
// its list from opening, through a choice or a tap outside, to its removal.
class ToggleDropdownTest : public UiLoopTest {
protected:
    Toggle& MakeToggle(Component& parent, const std::string& name, glm::vec2 min) {
        RectTransform& rt = Box(parent, name, min, {100, 100});
        rt.gameObject().AddComponent<Image>();
        Toggle& t = *rt.gameObject().AddComponent<Toggle>();
        Image& check = Panel(rt, "Checkmark", {20, 20}, {60, 60});
        // The mark lies over the middle of the toggle, right where the tests tap, and must let the
        // touch through.
        check.raycastTarget = false;
        t.graphic = &check;
        return t;
    }
    void Tap(glm::vec2 at) {
        script->Tap(at, 1);
        Frames(2);
    }
};

TEST_F(ToggleDropdownTest, ToggleFlipsOnClickAndReportsOnlyRealChanges) {
    Canvas& canvas = MakeCanvas();
    Toggle& effects = MakeToggle(canvas, "EffectsToggle", {0, 0});
    std::vector<bool> seen;
    effects.onValueChanged.AddListener([&](bool on) { seen.push_back(on); });
    Frames(1);
    EXPECT_FALSE(effects.graphic->isEnabled()) << "the check mark follows the state";

    Tap({50, 50});
    EXPECT_TRUE(effects.isOn());
    EXPECT_TRUE(effects.graphic->isEnabled());
    effects.SetIsOn(true);  // no change
    // Turns the toggle off silently, so the next tap turns it on again and seen gets a second true
    // with no false in between.
    effects.SetIsOnWithoutNotify(false);
    Tap({50, 50});
    EXPECT_EQ(seen, (std::vector<bool>{true, true}));
    effects.interactable = false;
    Tap({50, 50});
    EXPECT_TRUE(effects.isOn());
}

TEST_F(ToggleDropdownTest, GroupKeepsOneOnAndOnlyLetsGoWhenAllowed) {
    Canvas& canvas = MakeCanvas();
    // Membership comes from SetGroup and not from the hierarchy: both toggles are children of the
    // canvas, beside the group's object.
    auto* group = Box(canvas, "controls", {0, 0}, {600, 100}).gameObject().AddComponent<ToggleGroup>();
    Toggle& a = MakeToggle(canvas, "a", {0, 0});
    Toggle& b = MakeToggle(canvas, "b", {200, 0});
    a.SetGroup(group);
    b.SetGroup(group);
    std::string log;
    a.onValueChanged.AddListener([&](bool on) { log += on ? "A+" : "A-"; });
    b.onValueChanged.AddListener([&](bool on) { log += on ? "B+" : "B-"; });
    Frames(1);

    Tap({50, 50});
    Tap({250, 50});
    EXPECT_EQ(log, "A+A-B+") << "the one turned off hears it before the one turned on";
    // Tapping the one that is on would leave the group with none, so the flip is refused and no
    // event is raised.
    Tap({250, 50});
    EXPECT_TRUE(b.isOn()) << "the last one on stays on";
    EXPECT_EQ(log, "A+A-B+") << "and nothing is reported for it";
    // With this set, the same tap goes through and B reports that it went off.
    group->allowSwitchOff = true;
    Tap({250, 50});
    EXPECT_FALSE(group->AnyTogglesOn());
    EXPECT_EQ(log, "A+A-B+B-");
}

// Adds a dropdown with three options to the toggle fixture and reuses its Tap. The caption takes
// no raycasts, so a tap reaches the dropdown itself.
class DropdownTest : public ToggleDropdownTest {
protected:
    Dropdown& MakeDropdown(Component& parent) {
        RectTransform& rt = Box(parent, "qualityLevel", {100, 600}, {300, 60});
        rt.gameObject().AddComponent<Image>();
        Dropdown& d = *rt.gameObject().AddComponent<Dropdown>();
        Text& caption = *Box(rt, "Label", {0, 0}, {300, 60}).gameObject().AddComponent<Text>();
        caption.raycastTarget = false;
        d.captionText = &caption;
        d.AddOptions({"Low", "Medium", "High"});
        return d;
    }
};

TEST_F(DropdownTest, ValueIsClampedShownAndReportedOnChange) {
    Canvas& canvas = MakeCanvas();
    Dropdown& quality = MakeDropdown(canvas);
    std::vector<int> seen;
    quality.onValueChanged.AddListener([&](int v) { seen.push_back(v); });
    EXPECT_EQ(quality.captionText->text, "Low");
    quality.SetValue(1);
    quality.SetValue(1);
    // The last index is 2, so 7 becomes 2 and is reported as 2.
    quality.SetValue(7);
    EXPECT_EQ(quality.value(), 2);
    EXPECT_EQ(quality.captionText->text, "High");
    // Writing into the options directly does not touch the caption, which keeps its old text until
    // RefreshShownValue copies the new one.
    quality.options[2].text = "Ultra";
    EXPECT_EQ(quality.captionText->text, "High") << "until refreshed";
    quality.RefreshShownValue();
    EXPECT_EQ(quality.captionText->text, "Ultra");
    quality.ClearOptions();
    // With an empty list there is no index to clamp to, so the call must do nothing and raise no
    // event.
    quality.SetValue(1);
    EXPECT_EQ(seen, (std::vector<int>{1, 2})) << "no options: nothing to choose";
    EXPECT_EQ(quality.captionText->text, "");
}

TEST_F(DropdownTest, TheOpenListIsChosenFromByTapAndClosesWhenTappedOutside) {
    Canvas& canvas = MakeCanvas();
    Dropdown& quality = MakeDropdown(canvas);
    std::vector<int> seen;
    quality.onValueChanged.AddListener([&](int v) { seen.push_back(v); });
    Frames(1);

    Tap({250, 630});
    ASSERT_TRUE(quality.isExpanded());
    // Items count from 0, so Item1 is "Medium" and choosing it reports 1.
    const UiPath::Lookup item = UiPath::Find("qualityLevelList/Item1");
    ASSERT_TRUE(item) << item.error;
    const glm::vec2 at = item.object->GetComponent<RectTransform>()->screenCenter();
    // The dropdown's lower edge is at y = 600 and y points up, so the list's rows lie at smaller
    // values. The middle of Item1 is expected at 504.
    EXPECT_NEAR(at.y, 600 - 64 - 32, 1e-3f) << "the list hangs below the dropdown";
    Tap(at);
    EXPECT_FALSE(quality.isExpanded());
    EXPECT_EQ(seen, (std::vector<int>{1}));
    EXPECT_EQ(quality.captionText->text, "Medium");
    // isExpanded turns false before the list's objects are gone, so a frame has to pass before the
    // lookup can fail.
    Frames(1);
    EXPECT_FALSE(UiPath::Find("qualityLevelList")) << "the list is gone at the end of the frame";

    Tap({250, 630});
    ASSERT_TRUE(quality.isExpanded());
    // A point outside both the dropdown and its list. It closes the list without choosing, so seen
    // stays as it was.
    Tap({1500, 100});  // the blocker catches it
    EXPECT_FALSE(quality.isExpanded());
    EXPECT_EQ(seen, (std::vector<int>{1}));
}

}  // namespace

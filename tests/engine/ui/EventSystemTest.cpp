// Press, drag, release and click as fingers and the mouse produce them, through the frame loop.

#include "UiTestSupport.h"

#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventTrigger.h"
#include "engine/ui/IBeginDragHandler.h"
#include "engine/ui/IDragHandler.h"
#include "engine/ui/IEndDragHandler.h"
#include "engine/ui/IPointerClickHandler.h"
#include "engine/ui/IPointerDownHandler.h"
#include "engine/ui/IPointerEnterHandler.h"
#include "engine/ui/IPointerExitHandler.h"
#include "engine/ui/IPointerUpHandler.h"

using namespace engine;
using namespace uitest;

namespace {

using Journal = std::vector<std::string>;

// Writes every pointer event it gets as "label.Event".
class PointerRecorder : public Behaviour,
                        public IPointerDownHandler,
                        public IPointerUpHandler,
                        public IPointerClickHandler,
                        public IBeginDragHandler,
                        public IDragHandler,
                        public IEndDragHandler,
                        public IPointerEnterHandler,
                        public IPointerExitHandler {
public:
    // The journal is held by reference, so recorders on different widgets write into one list and
    // the order of events between widgets is kept. It must outlive the recorder.
    PointerRecorder(Journal& journal, std::string label) : journal_(journal), label_(std::move(label)) {}
    void OnPointerDown(PointerEventData&) override { Note("Down"); }
    void OnPointerUp(PointerEventData&) override { Note("Up"); }
    void OnPointerClick(PointerEventData&) override { Note("Click"); }
    void OnBeginDrag(PointerEventData&) override { Note("BeginDrag"); }
    void OnDrag(PointerEventData& e) override {
        Note("Drag");
        // Keeps only the latest movement; an earlier one is overwritten.
        lastDelta = e.delta;
    }
    void OnEndDrag(PointerEventData&) override { Note("EndDrag"); }
    void OnPointerEnter(PointerEventData&) override { Note("Enter"); }
    void OnPointerExit(PointerEventData&) override { Note("Exit"); }
    glm::vec2 lastDelta{0.0f};

private:
    void Note(const char* event) { journal_.push_back(label_ + "." + event); }
    Journal& journal_;
    std::string label_;
};

class EventSystemTest : public UiLoopTest {
protected:
    // Puts the recorder on the same object as a panel image, which gives the pointer an area to
    // hit, and uses the object's name as the label in the journal.
    PointerRecorder& Recorded(Component& parent, const std::string& name, glm::vec2 min, glm::vec2 size) {
        Image& image = Panel(parent, name, min, size);
        return *image.gameObject().AddComponent<PointerRecorder>(journal, name);
    }
    // One scripted frame.
    void Step() {
        // The frame runs before the script moves on, so that it still sees the input the test has
        // just scripted.
        Frames(1);
        script->NextFrame();
    }
    // Hands over the events so far and leaves the journal empty, so a second Take in a test shows
    // only what happened after the first.
    Journal Take() { return std::exchange(journal, {}); }

    Journal journal;
};

TEST_F(EventSystemTest, TapOnAWidgetIsEnterDownUpClickExit) {
    Canvas& canvas = MakeCanvas();
    Recorded(canvas, "pad", {100, 100}, {200, 200});
    Frames(1);
    script->Tap({150, 150}, 1);
    // The tap gets two frames, so that both its press and its release have been handled when the
    // journal is read. A lifted finger is no longer over the pad, hence the Exit at the end.
    Frames(2);
    EXPECT_EQ(Take(), (Journal{"pad.Enter", "pad.Down", "pad.Up", "pad.Click", "pad.Exit"}));
}

TEST_F(EventSystemTest, ClickOnlyWhenReleasedOverThePressedWidget) {
    Canvas& canvas = MakeCanvas();
    Button& a = MakeButton(canvas, "a", {0, 0}, {100, 100});
    Button& b = MakeButton(canvas, "b", {200, 0}, {100, 100});
    int clicksA = 0, clicksB = 0;
    a.onClick.AddListener([&] { ++clicksA; });
    b.onClick.AddListener([&] { ++clicksB; });
    Frames(1);

    script->PointerDown({50, 50}, 1);
    Step();
    // x = 250 lies inside b, which spans 200 to 300, so the finger is let go over a different
    // button from the one it pressed.
    script->PointerMove({250, 50}, 1);
    Step();
    script->PointerUp({250, 50}, 1);
    Frames(1);
    EXPECT_EQ(clicksA, 0) << "slid off before letting go";
    EXPECT_EQ(clicksB, 0) << "never pressed";

    // Sliding off and back on still clicks, as on a phone.
    script->PointerDown({50, 50}, 1);
    Step();
    script->PointerMove({250, 50}, 1);
    Step();
    script->PointerMove({60, 50}, 1);
    Step();
    script->PointerUp({60, 50}, 1);
    Frames(1);
    // The count was still 0 after the first gesture, so this click comes from the second one
    // alone.
    EXPECT_EQ(clicksA, 1);
}

TEST_F(EventSystemTest, DragStartsPastTheThresholdAndStillClicksOnTheSameWidget) {
    Canvas& canvas = MakeCanvas();
    PointerRecorder& wheel = Recorded(canvas, "wheel", {0, 0}, {400, 400});
    Frames(1);
    script->PointerDown({200, 200}, 1);
    Step();
    script->PointerMove({205, 200}, 1);  // 5 px: still a tap
    Step();
    EXPECT_EQ(Take(), (Journal{"wheel.Enter", "wheel.Down"}));
    script->PointerMove({215, 200}, 1);  // 15 px from the press
    Step();
    // The frame that crosses the threshold delivers both BeginDrag and the first Drag.
    EXPECT_EQ(Take(), (Journal{"wheel.BeginDrag", "wheel.Drag"}));
    // The delta runs from the previous position, 215 - 205 = 10, and not from the press, which
    // would give 15.
    EXPECT_EQ(wheel.lastDelta, glm::vec2(10, 0));
    script->PointerMove({215, 230}, 1);
    Step();
    script->PointerUp({215, 230}, 1);
    Frames(1);
    // The wheel handles the press as well as the drag, so dragging does not cost it the click. Up
    // and Click arrive before EndDrag.
    EXPECT_EQ(Take(), (Journal{"wheel.Drag", "wheel.Up", "wheel.Click", "wheel.EndDrag", "wheel.Exit"}));
}

TEST_F(EventSystemTest, ADragTakenByTheParentGivesUpTheChildsPress) {
    // A list under the finger: the drag belongs to the list, so the button that was pressed lets
    // go and does not click when the finger lifts over it.
    Canvas& canvas = MakeCanvas();
    Image& list = Panel(canvas, "list", {0, 0}, {600, 600});
    auto* trigger = list.gameObject().AddComponent<EventTrigger>();
    int drags = 0;
    // The list listens to drags alone, which leaves the press itself to the row.
    trigger->onDrag.AddListener([&](PointerEventData&) { ++drags; });
    Button& row = MakeButton(list, "row", {0, 0}, {600, 100});
    int clicks = 0;
    row.onClick.AddListener([&] { ++clicks; });
    Frames(1);

    script->PointerDown({300, 50}, 1);
    Step();
    EXPECT_EQ(row.currentState(), Selectable::State::Pressed);
    // 30 px is past the drag threshold but still inside the row, which is 100 high. The row
    // therefore loses its press to the drag, not to the finger leaving it.
    script->PointerMove({300, 80}, 1);
    Step();
    EXPECT_EQ(drags, 1);
    EXPECT_NE(row.currentState(), Selectable::State::Pressed);
    script->PointerMove({300, 50}, 1);
    Step();
    // Released exactly where it was pressed, over the row, which would count as a click if the
    // press had been kept.
    script->PointerUp({300, 50}, 1);
    Frames(1);
    // One drag for each of the two moves; the release adds none.
    EXPECT_EQ(drags, 2);
    EXPECT_EQ(clicks, 0);
}

TEST_F(EventSystemTest, ATriggerTakesOnlyTheEventsItListensTo) {
    // A pedal with press/release listeners inside a draggable area: the area keeps the drags.
    Canvas& canvas = MakeCanvas();
    PointerRecorder& area = Recorded(canvas, "area", {0, 0}, {800, 800});
    Image& pedal = Panel(area, "pedal", {100, 100}, {200, 200});
    auto* trigger = pedal.gameObject().AddComponent<EventTrigger>();
    // A list of its own, apart from the fixture's journal, because the pedal's and the area's
    // events are checked separately.
    Journal pedalEvents;
    trigger->onPointerDown.AddListener([&](PointerEventData&) { pedalEvents.push_back("down"); });
    trigger->onPointerUp.AddListener([&](PointerEventData&) { pedalEvents.push_back("up"); });
    Frames(1);

    script->PointerDown({200, 200}, 1);
    Step();
    // Moves 100 px, enough to start a drag. The trigger has no drag listener, so the drag goes up
    // to the area.
    script->PointerMove({200, 300}, 1);
    Step();
    script->PointerUp({200, 300}, 1);
    Frames(1);
    // The area sees no Down, Up or Click, since the pedal took the press. It still gets Enter,
    // because a pointer over a child is also over the parent.
    EXPECT_EQ(Take(), (Journal{"area.Enter", "area.BeginDrag", "area.Drag", "area.EndDrag", "area.Exit"}));
    // Exactly one "up": a press that was given up must not be released a second time when the
    // finger lifts.
    EXPECT_EQ(pedalEvents, (Journal{"down", "up"})) << "the pedal's press is given up when the area drags";
}

TEST_F(EventSystemTest, TwoFingersOperateTwoControlsAtOnce) {
    Canvas& canvas = MakeCanvas();
    Recorded(canvas, "gas", {1600, 100}, {200, 300});
    Recorded(canvas, "wheel", {100, 100}, {400, 400});
    Frames(1);

    // The two controls do not overlap, and each finger's actions get frames of their own, so the
    // journal has one definite order.
    script->PointerDown({1700, 200}, 1);  // foot on the gas
    Step();
    script->PointerDown({300, 300}, 2);  // thumb on the wheel
    Step();
    script->PointerMove({400, 300}, 2);
    Step();
    script->PointerUp({1700, 200}, 1);  // off the gas while still steering
    Step();
    // Press state is kept by finger: lifting finger 1 must leave finger 2 down in the middle of
    // its drag.
    EXPECT_TRUE(events->IsPointerDown(2));
    EXPECT_FALSE(events->IsPointerDown(1));
    script->PointerUp({400, 300}, 2);
    Frames(1);
    // The release of the gas falls between the wheel's Drag and its Up, and neither control
    // receives events of the other finger.
    EXPECT_EQ(Take(), (Journal{"gas.Enter", "gas.Down", "wheel.Enter", "wheel.Down", "wheel.BeginDrag", "wheel.Drag",
                               "gas.Up", "gas.Click", "gas.Exit", "wheel.Up", "wheel.Click", "wheel.EndDrag",
                               "wheel.Exit"}));
}

TEST_F(EventSystemTest, TheMouseIsFingerZeroAndHoverLightsUpAButton) {
    Canvas& canvas = MakeCanvas();
    Button& button = MakeButton(canvas, "playButton", {0, 0}, {200, 100});
    int clicks = 0;
    button.onClick.AddListener([&] { ++clicks; });
    Frames(1);

    // Pointer 0 can hover without being pressed, so moving it is enough to highlight the button.
    script->PointerMove({100, 50}, 0);
    Frames(1);
    EXPECT_EQ(button.currentState(), Selectable::State::Highlighted);
    EXPECT_EQ(button.targetGraphic->tint, button.colors.highlightedColor);
    script->PointerDown({100, 50}, 0);
    Frames(1);
    EXPECT_EQ(button.currentState(), Selectable::State::Pressed);
    EXPECT_EQ(button.targetGraphic->tint, button.colors.pressedColor);
    script->PointerUp({100, 50}, 0);
    Frames(1);
    EXPECT_EQ(clicks, 1);
    // Unlike a finger, the mouse does not leave the widget when its button is let go, so the state
    // goes back to Highlighted and not to Normal.
    EXPECT_EQ(button.currentState(), Selectable::State::Highlighted) << "the mouse stays over it";
    EXPECT_TRUE(events->IsPointerOverGameObject(0));
    script->PointerMove({900, 900}, 0);
    Frames(1);
    EXPECT_EQ(button.currentState(), Selectable::State::Normal);
    EXPECT_FALSE(events->IsPointerOverGameObject());
}

TEST_F(EventSystemTest, ButtonsThatAreNotInteractableTakeTheTapButDoNotClick) {
    Canvas& canvas = MakeCanvas();
    Image& behind = Panel(canvas, "behind", {0, 0}, {400, 400});
    int behindClicks = 0;
    // This panel lies under the button at the tapped point, so its counter would show a tap that
    // fell through the disabled button.
    behind.gameObject().AddComponent<EventTrigger>()->onPointerClick.AddListener([&](PointerEventData&) { ++behindClicks; });
    RectTransform& panel = Box(canvas, "panel", {0, 0}, {400, 400});
    auto* group = panel.gameObject().AddComponent<CanvasGroup>();
    Button& button = MakeButton(panel, "button", {0, 0}, {200, 200});
    int clicks = 0;
    button.onClick.AddListener([&] { ++clicks; });
    Frames(1);

    const auto tap = [&] {
        script->Tap({100, 100}, 1);
        Frames(2);
    };
    button.interactable = false;
    tap();
    EXPECT_EQ(clicks, 0);
    EXPECT_EQ(button.targetGraphic->tint, button.colors.disabledColor) << "greyed out by the next LateUpdate";
    // The button's own flag is restored before the group is switched off, so the next tap tests
    // the group's flag by itself.
    button.interactable = true;
    group->interactable = false;
    tap();
    EXPECT_EQ(clicks, 0);
    EXPECT_EQ(button.currentState(), Selectable::State::Disabled);
    group->interactable = true;
    tap();
    // The first two taps added nothing, so the 1 belongs to this tap and shows that both ways of
    // disabling can be undone.
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(behindClicks, 0) << "the button covered the panel behind it every time";
}

TEST_F(EventSystemTest, ListenersAddedAndRemovedDuringAClick) {
    Canvas& canvas = MakeCanvas();
    Button& button = MakeButton(canvas, "NextLevel", {0, 0}, {200, 100});
    std::string calls;
    // 0 means that there is no sound listener to remove. The first listener captures this variable
    // by reference, so it sees the id assigned further down.
    ListenerId sound = 0;
    button.onClick.AddListener([&] {
        calls += "load ";
        // The first click swaps the click sound for a confirmation, as a panel reconfiguring its
        // own button does.
        if (sound) {
            button.onClick.RemoveListener(sound);
            sound = 0;
            button.onClick.AddListener([&] { calls += "confirm "; });
        }
    });
    sound = button.onClick.AddListener([&] { calls += "sound "; });
    Frames(1);
    for (int i = 0; i < 2; ++i) {
        script->Tap({100, 50}, 1);
        Frames(2);
    }
    // The first click runs "load", which removes "sound" before its turn and adds "confirm", which
    // must wait for the next click. That gives "load " and then "load confirm ".
    EXPECT_EQ(calls, "load load confirm ");
    button.onClick.RemoveAllListeners();
    script->Tap({100, 50}, 1);
    Frames(2);
    EXPECT_EQ(calls, "load load confirm ");
}

TEST_F(EventSystemTest, AControlSwitchedOffMidPressForgetsThePress) {
    Canvas& canvas = MakeCanvas();
    Button& button = MakeButton(canvas, "pauseButton", {0, 0}, {200, 100});
    int clicks = 0;
    button.onClick.AddListener([&] { ++clicks; });
    Frames(1);
    script->PointerDown({100, 50}, 1);
    Step();
    // Switched off between press and release, so the finger lifts while the button is inactive.
    button.gameObject().SetActive(false);
    script->PointerUp({100, 50}, 1);
    Frames(1);
    // Switched on again to look at what was remembered: a leftover press would show as the Pressed
    // state or as a late click.
    button.gameObject().SetActive(true);
    Frames(1);
    EXPECT_EQ(clicks, 0);
    EXPECT_EQ(button.currentState(), Selectable::State::Normal);
}

TEST_F(EventSystemTest, EveryHandlerOfAnObjectHearsEachEventInComponentOrderHoweverMany) {
    // More handlers on one object than the event list holds on the stack: the rest must still hear.
    Canvas& canvas = MakeCanvas();
    Image& pad = Panel(canvas, "pad", {100, 100}, {200, 200});
    constexpr int kHandlers = 11;
    // The labels h0 to h10 follow the order in which the components are added, which is the order
    // expected in the journal.
    for (int i = 0; i < kHandlers; ++i) pad.gameObject().AddComponent<PointerRecorder>(journal, "h" + std::to_string(i));
    Frames(1);
    script->Tap({150, 150}, 1);
    Frames(2);
    Journal expected;
    // Events form the outer loop: all eleven handlers hear Enter before the first of them hears
    // Down, and so on up to Exit.
    for (const char* event : {"Enter", "Down", "Up", "Click", "Exit"})
        for (int i = 0; i < kHandlers; ++i) expected.push_back("h" + std::to_string(i) + "." + event);
    EXPECT_EQ(Take(), expected);
}

}  // namespace

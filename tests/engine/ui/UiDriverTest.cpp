// Operating controls by path as a script does: through the real pointer routing, refusing what a
// finger could not do.

#include "UiTestSupport.h"

#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/EventTrigger.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"

using namespace engine;
using namespace uitest;

namespace {

// Fixture for the driver tests. The inherited loop fixture supplies the InputSystem and the
// EventSystem, and this one adds a button under a panel that fills the screen, with `plays`
// counting the clicks that really reach it.
class UiDriverTest : public UiLoopTest {
protected:
    // The base SetUp has to run first: it resets the runtime, so a canvas made before it would be
    // lost. The refusal test calls this again for each case, which points `canvas` and `play` at
    // the new objects but leaves `plays` as it was.
    void SetUp() override {
        UiLoopTest::SetUp();
        canvas = &MakeCanvas();
        RectTransform& menu = Box(*canvas, "MenuPanel", {0, 0}, {1920, 1080});
        play = &MakeButton(menu, "playButton", {100, 100}, {300, 100});
        play->onClick.AddListener([this] { ++plays; });
    }

    // A refusal must be false and also give the right reason. Only a fragment of the message is
    // compared, and the whole message is printed when the fragment is not in it.
    static void ExpectFailure(const UiDriver::Outcome& outcome, const std::string& mention) {
        EXPECT_FALSE(outcome);
        EXPECT_NE(outcome.message.find(mention), std::string::npos) << outcome.message;
    }

    Canvas* canvas = nullptr;
    Button* play = nullptr;
    int plays = 0;
};

TEST_F(UiDriverTest, ClickPressesAndReleasesAtTheCentreOfTheControl) {
    const UiDriver::Outcome outcome = UiDriver::Click("MenuPanel/playButton");
    EXPECT_TRUE(outcome) << outcome.message;
    EXPECT_EQ(plays, 1);
    EXPECT_EQ(play->currentState(), Selectable::State::Normal) << "the finger is gone again";
}

TEST_F(UiDriverTest, ClickIsRefusedWhereAFingerCouldNotPressIt) {
    struct Case {
        const char* label;
        std::function<void()> arrange;
        const char* path;
        const char* mention;
    };
    // The lambdas capture `this` and not the pointers, so `play` and `canvas` are read when
    // `arrange` runs, after SetUp has rebuilt them for that case. Each row spoils one thing in an
    // otherwise clickable screen.
    const std::vector<Case> cases = {
        {"missing", [] {}, "settingsButton", "no object at 'settingsButton'"},
        {"inactive", [this] { play->gameObject().SetActive(false); }, "playButton", "is inactive"},
        {"not interactable", [this] { play->interactable = false; }, "playButton", "it is not interactable"},
        {"group not interactable",
         [this] { play->transform().parent()->gameObject().AddComponent<CanvasGroup>()->interactable = false; },
         "playButton", "the CanvasGroup on 'MenuPanel' is not interactable"},
        {"covered by a panel", [this] { Panel(*canvas, "EULAPanel", {0, 0}, {1920, 1080}); }, "playButton",
         "covered by 'Canvas/EULAPanel'"},
        {"off screen", [this] { play->GetComponent<RectTransform>()->anchoredPosition = {5000, 100}; }, "playButton",
         "is off the screen"},
        {"no raycast target", [this] { play->targetGraphic->raycastTarget = false; }, "playButton",
         "nothing at its centre"},
        {"canvas switched off", [this] { canvas->SetEnabled(false); }, "playButton", "its canvas 'Canvas' is switched off"},
        {"no reaction to a tap", [this] { Panel(*canvas, "logo", {1500, 900}, {100, 100}); }, "logo",
         "does not react to a tap"},
        {"not on a canvas", [] { GameObject::Create("MenuManagement"); }, "MenuManagement", "not part of an interface canvas"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        Runtime::Reset();
        // A new screen for each case, so that a switched-off button or a covering panel from one
        // row cannot cause the refusal expected in the next.
        SetUp();
        c.arrange();
        ExpectFailure(UiDriver::Click(c.path), c.mention);
        // SetUp does not zero the counter, so a click that got through in one case would also fail
        // the cases after it.
        EXPECT_EQ(plays, 0);
    }
    Runtime::Reset();
    // The reset removed the button along with the systems, so this also fixes the order of the
    // checks: the missing EventSystem is reported before the missing object.
    ExpectFailure(UiDriver::Click("playButton"), "there is no EventSystem");
}

TEST_F(UiDriverTest, PressHoldsAPedalAcrossFramesUntilRelease) {
    Image& pedal = Panel(*canvas, "gas", {1600, 100}, {200, 300});
    auto* trigger = pedal.gameObject().AddComponent<EventTrigger>();
    std::string log;
    // Both handlers write to one string, so the comparisons below check the order and the number
    // of the events together.
    trigger->onPointerDown.AddListener([&](PointerEventData&) { log += "gas "; });
    trigger->onPointerUp.AddListener([&](PointerEventData&) { log += "gasKes "; });

    ASSERT_TRUE(UiDriver::Press("gas"));
    ExpectFailure(UiDriver::Press("gas"), "already pressed");
    Frames(30);
    EXPECT_EQ(log, "gas ");
    // The pedal may be hidden meanwhile: the finger still lifts, as a real one would.
    pedal.gameObject().SetActive(false);
    // Switched on again before Release, with no frame run in between. The exact log below then
    // shows that hiding and showing added no second press and lost no release.
    pedal.gameObject().SetActive(true);
    ASSERT_TRUE(UiDriver::Release("gas"));
    EXPECT_EQ(log, "gas gasKes ");
    ExpectFailure(UiDriver::Release("gas"), "it is not pressed");
    // There is no object called "brake", yet the answer is the same as for a released pedal:
    // Release goes by what is being held and does not complain about the path.
    ExpectFailure(UiDriver::Release("brake"), "it is not pressed");
}

TEST_F(UiDriverTest, DragMovesAFingerInCanvasUnitsWhateverTheScreen) {
    UiScreen::size = {960, 540};  // half scale: 100 canvas units are 50 pixels
    Image& wheel = Panel(*canvas, "steeringWheel", {800, 300}, {400, 400});
    auto* trigger = wheel.gameObject().AddComponent<EventTrigger>();
    glm::vec2 travelled(0.0f);
    int drags = 0;
    std::string log;
    trigger->onPointerDown.AddListener([&](PointerEventData&) { log += "down "; });
    trigger->onDrag.AddListener([&](PointerEventData& e) {
        travelled += e.delta;
        ++drags;
    });
    trigger->onPointerUp.AddListener([&](PointerEventData& e) {
        log += "up ";
        // Event positions are in screen pixels: 200 canvas units at half scale are 100 pixels. The
        // whole way counts here, including the part before the drag began.
        EXPECT_EQ(e.position - e.pressPosition, glm::vec2(100, 0));
    });
    ASSERT_TRUE(UiDriver::Drag("steeringWheel", {200, 0}));
    EXPECT_EQ(log, "down up ");
    EXPECT_GT(drags, 5) << "in small steps, as a finger moves";
    // `travelled` adds up only the deltas given to onDrag, so it falls short of the full 100
    // pixels by the threshold: anything from 85 to 95 passes.
    EXPECT_NEAR(travelled.x, 100.0f - 10.0f, 5.0f) << "everything past the drag threshold";
}

TEST_F(UiDriverTest, SetValueChecksTheRangeOfTheControl) {
    RectTransform& lever = Box(*canvas, "gearSlider", {600, 100}, {100, 400});
    lever.gameObject().AddComponent<Image>();
    Slider& slider = *lever.gameObject().AddComponent<Slider>();
    // Only the maximum is set. The lower end keeps its default, which the refusal below reports as
    // 0.
    slider.SetMaxValue(3.0f);
    slider.SetWholeNumbers(true);
    RectTransform& dd = Box(*canvas, "qualityLevel", {800, 100}, {300, 60});
    dd.gameObject().AddComponent<Image>();
    Dropdown& dropdown = *dd.gameObject().AddComponent<Dropdown>();
    dropdown.AddOptions({"Low", "Medium", "High"});
    RectTransform& tg = Box(*canvas, "MusicToggle", {1200, 100}, {100, 100});
    tg.gameObject().AddComponent<Image>();
    Toggle& toggle = *tg.gameObject().AddComponent<Toggle>();

    EXPECT_TRUE(UiDriver::SetValue("gearSlider", 3));
    EXPECT_EQ(slider.value(), 3.0f);
    // A value past the end is refused, not quietly clamped to 3.
    ExpectFailure(UiDriver::SetValue("gearSlider", 4), "runs from 0");
    EXPECT_TRUE(UiDriver::SetValue("qualityLevel", 2));
    EXPECT_EQ(dropdown.value(), 2);
    ExpectFailure(UiDriver::SetValue("qualityLevel", 3), "options 0 to 2");
    // 0.5 lies between 0 and 2 but is no option index, so it is refused instead of being rounded.
    ExpectFailure(UiDriver::SetValue("qualityLevel", 0.5f), "options 0 to 2");
    EXPECT_TRUE(UiDriver::SetValue("MusicToggle", 1));
    EXPECT_TRUE(toggle.isOn());
    ExpectFailure(UiDriver::SetValue("MusicToggle", 2), "0 or 1");
    ExpectFailure(UiDriver::SetValue("playButton", 1), "not a slider, dropdown or toggle");
    slider.interactable = false;
    ExpectFailure(UiDriver::SetValue("gearSlider", 1), "not interactable");
    // Still the 3 from the first call: the refused calls since then have not touched the slider.
    EXPECT_EQ(slider.value(), 3.0f);
}

TEST_F(UiDriverTest, TypeFocusesTheFieldAndEndsTheEditAsAPlayerConfirming) {
    RectTransform& rt = Box(*canvas, "userNameField", {600, 600}, {400, 80});
    rt.gameObject().AddComponent<Image>();
    InputField& field = *rt.gameObject().AddComponent<InputField>();
    // A list and not just the last text, so that an edit ending twice would show up as a second
    // entry.
    std::vector<std::string> ends;
    field.onEndEdit.AddListener([&](const std::string& t) { ends.push_back(t); });

    ASSERT_TRUE(UiDriver::Type("userNameField", "Kerem"));
    EXPECT_EQ(field.text(), "Kerem");
    EXPECT_FALSE(field.isFocused());
    EXPECT_EQ(ends, (std::vector<std::string>{"Kerem"}));
    ExpectFailure(UiDriver::Type("playButton", "x"), "not an input field");
    field.interactable = false;
    ExpectFailure(UiDriver::Type("userNameField", "x"), "not interactable");
}

}  // namespace

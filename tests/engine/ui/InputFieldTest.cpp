// Text entry: focus, typing with the device's text, the limit, and the end of the edit.

#include "UiTestSupport.h"

#include "engine/input/Input.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"

using namespace engine;
using namespace uitest;

namespace {

// Drives a text field from scripted taps, typed text and key taps, then checks its text, its focus
// and the events it raised. SetUp builds the field with a label and a placeholder, and its two
// listeners append to changes and ends, so a test can compare whole event histories. An edit has
// to be opened by TapField before typed text counts. It ends on Return, on a tap elsewhere or when
// the object is switched off, and each ending is expected to report once.
class InputFieldTest : public UiLoopTest {
protected:
    void SetUp() override {
        UiLoopTest::SetUp();
        Canvas& canvas = MakeCanvas();
        RectTransform& rt = Box(canvas, "userNameField", {100, 100}, {400, 80});
        rt.gameObject().AddComponent<Image>();
        field = rt.gameObject().AddComponent<InputField>();
        Text& label = *Box(rt, "Text", {0, 0}, {400, 80}).gameObject().AddComponent<Text>();
        // Neither text may catch the tap, because both cover the whole field and are drawn over
        // it.
        label.raycastTarget = false;
        Text& hint = *Box(rt, "Placeholder", {0, 0}, {400, 80}).gameObject().AddComponent<Text>();
        hint.text = "Name";
        hint.raycastTarget = false;
        field->textComponent = &label;
        field->placeholder = &hint;
        field->onValueChanged.AddListener([this](const std::string& t) { changes.push_back(t); });
        field->onEndEdit.AddListener([this](const std::string& t) { ends.push_back(t); });
        Panel(canvas, "elsewhere", {1000, 100}, {200, 200});
        Frames(1);
    }
    void TapField() {
        // The middle of the field, which spans x 100 to 500 and y 100 to 180.
        script->Tap({300, 140}, 1);
        Frames(2);
    }

    InputField* field = nullptr;
    std::vector<std::string> changes;
    std::vector<std::string> ends;
};

TEST_F(InputFieldTest, TypedTextGoesInOnlyWhileFocusedAndReturnEndsTheEdit) {
    script->Type("ignored");
    Frames(1);
    EXPECT_EQ(field->text(), "");
    EXPECT_FALSE(Input::textInputActive());

    TapField();
    ASSERT_TRUE(field->isFocused());
    EXPECT_TRUE(Input::textInputActive()) << "the device opens its keyboard";
    script->Type("Ayşe");
    Frames(1);
    EXPECT_EQ(field->text(), "Ayşe");
    EXPECT_EQ(field->textComponent->text, "Ayşe");
    EXPECT_FALSE(field->placeholder->isEnabled());
    script->KeyTap(KeyCode::Backspace);  // one character, two bytes
    Frames(2);
    EXPECT_EQ(field->text(), "Ayş");
    script->Type("e");
    script->KeyTap(KeyCode::Return);
    Frames(2);

    EXPECT_FALSE(field->isFocused());
    EXPECT_FALSE(Input::textInputActive());
    // One entry per edit step, not per character: the typed word, the backspace that took the
    // final e, and the e typed again.
    EXPECT_EQ(changes, (std::vector<std::string>{"Ayşe", "Ayş", "Ayşe"}));
    EXPECT_EQ(ends, (std::vector<std::string>{"Ayşe"}));
    EXPECT_FALSE(field->textComponent->caret);
}

TEST_F(InputFieldTest, TappingElsewhereOrHidingTheFieldEndsTheEditOnce) {
    TapField();
    TapField();  // a second tap on the field keeps the edit going
    EXPECT_TRUE(field->isFocused());
    EXPECT_TRUE(ends.empty());
    script->Tap({1100, 200}, 1);
    Frames(2);
    EXPECT_FALSE(field->isFocused());
    EXPECT_EQ(ends, (std::vector<std::string>{""}));

    TapField();
    // No frame runs before the next check, so the edit must end inside SetActive itself. Switching
    // the object on again brings back neither the focus nor a second event.
    field->gameObject().SetActive(false);
    EXPECT_EQ(ends.size(), 2u);
    field->gameObject().SetActive(true);
    Frames(1);
    EXPECT_FALSE(field->isFocused());
    EXPECT_EQ(ends.size(), 2u);
}

TEST_F(InputFieldTest, CharacterLimitCountsCharactersAndAppliesToCodeToo) {
    field->characterLimit = 4;
    // Five letters but ten bytes in UTF-8. A limit counted in bytes would keep two letters instead
    // of four.
    field->SetText("Мария");
    EXPECT_EQ(field->text(), "Мари");
    TapField();
    script->Type("xyz");
    Frames(1);
    EXPECT_EQ(field->text(), "Мари");
    script->KeyTap(KeyCode::Backspace);
    Frames(1);
    // After the backspace there is room for one more character, so the я goes in and the
    // exclamation mark is dropped.
    script->Type("я!");
    Frames(2);
    EXPECT_EQ(field->text(), "Маря");
}

TEST_F(InputFieldTest, AFieldThatIsNotInteractableTakesNoFocus) {
    field->interactable = false;
    TapField();
    EXPECT_FALSE(field->isFocused());
    // The call from code must be refused just as the tap was.
    field->ActivateInputField();
    EXPECT_FALSE(field->isFocused());
    field->DeactivateInputField();
    EXPECT_TRUE(ends.empty()) << "no edit, no end of one";
}

}  // namespace

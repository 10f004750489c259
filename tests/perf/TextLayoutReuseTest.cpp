// A text widget keeps its last layout and paints it again while nothing it was made from changed.
// The fault to catch is a stale layout: old words, old wrapping after the box or the size changed,
// or lines measured by another painter's font.

#include <gtest/gtest.h>

#include "tests/engine/ui/UiTestSupport.h"

#include "engine/ui/CanvasPainter.h"
#include "engine/ui/RecordingWidgetPainter.h"
#include "engine/ui/Text.h"

#include <functional>
#include <string>
#include <vector>

using namespace engine;

namespace {

using Lines = std::vector<std::string>;

// Measures every text twice as wide as the recording painter does.
class WidePainter : public RecordingWidgetPainter {
public:
    glm::vec2 MeasureText(std::string_view line, float size, bool bold) override {
        const glm::vec2 narrow = RecordingWidgetPainter::MeasureText(line, size, bold);
        return {narrow.x * 2.0f, narrow.y};
    }
};

class TextLayoutReuseTest : public uitest::UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        Canvas& canvas = MakeCanvas();
        box = &Box(canvas, "label", {0, 0}, {200, 100});
        text = box->gameObject().AddComponent<Text>();
        text->text = "one two three";
        text->fontSize = 20;  // 10 units a character with the recording painter
    }

    static Lines Paint(RecordingWidgetPainter& painter) {
        CanvasPainter::PaintAll(painter);
        return painter.TextLines();
    }

    RectTransform* box = nullptr;
    Text* text = nullptr;
};

TEST_F(TextLayoutReuseTest, EachChangeTheLayoutDependsOnIsPaintedAtOnce) {
    struct Case {
        const char* change;
        std::function<void(Text&, RectTransform&)> apply;
        Lines expected;
    };
    const std::vector<Case> cases = {
        {"nothing", [](Text&, RectTransform&) {}, {"one two three"}},
        {"the words", [](Text& t, RectTransform&) { t.text = "four"; }, {"four"}},
        {"the box", [](Text&, RectTransform& b) { b.sizeDelta = {80, 100}; }, {"one two", "three"}},
        {"the size", [](Text& t, RectTransform&) { t.fontSize = 40; }, {"one two", "three"}},
        {"wrapping", [](Text& t, RectTransform& b) {
             b.sizeDelta = {80, 100};
             t.horizontalOverflow = Text::HorizontalWrapMode::Overflow;
         }, {"one two three"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.change);
        text->text = "one two three";
        text->fontSize = 20;
        text->horizontalOverflow = Text::HorizontalWrapMode::Wrap;
        box->sizeDelta = {200, 100};
        RecordingWidgetPainter painter;
        ASSERT_EQ(Paint(painter), Lines{"one two three"});
        c.apply(*text, *box);
        EXPECT_EQ(Paint(painter), c.expected);
    }
}

TEST_F(TextLayoutReuseTest, APainterThatMeasuresOtherwiseGetsItsOwnLayout) {
    RecordingWidgetPainter narrow;
    WidePainter wide;  // 260 units for the whole line: more than the 200 of the box
    EXPECT_EQ(Paint(narrow), Lines{"one two three"});
    EXPECT_EQ(Paint(wide), (Lines{"one two", "three"}));
    EXPECT_EQ(Paint(narrow), Lines{"one two three"});
}

}  // namespace

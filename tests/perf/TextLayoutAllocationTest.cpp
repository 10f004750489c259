// A text whose words change every second (the level clock) is laid out again in the storage of
// its last layout. The fault to catch is a re-layout that allocates — a line, a piece of a word,
// a list of words — or one that reuses storage but paints stale or wrong lines.

#include <gtest/gtest.h>

#include "tests/engine/ui/UiTestSupport.h"
#include "tests/perf/AllocationCounter.h"

#include "engine/ui/CanvasPainter.h"
#include "engine/ui/RecordingWidgetPainter.h"
#include "engine/ui/Text.h"

#include <string>
#include <vector>

using namespace engine;

namespace {

using Lines = std::vector<std::string>;

// Measures as the recording painter does; records the lines only when asked, so a counted paint
// allocates only what the widgets do.
class QuietPainter : public RecordingWidgetPainter {
public:
    void DrawText(const glm::mat3& toScreen, glm::vec2 topLeft, std::string_view line, float size,
                  const glm::vec4& colour, bool bold) override {
        if (record) RecordingWidgetPainter::DrawText(toScreen, topLeft, line, size, colour, bold);
    }
    glm::vec2 MeasureText(std::string_view line, float size, bool bold) override {
        ++measured;
        return RecordingWidgetPainter::MeasureText(line, size, bold);
    }

    bool record = false;
    int measured = 0;
};

class TextLayoutAllocationTest : public uitest::UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        Canvas& canvas = MakeCanvas();
        text = Box(canvas, "label", {0, 0}, {100, 100}).gameObject().AddComponent<Text>();
        text->fontSize = 20;  // 10 units a character: ten to a line, four lines to the box
    }

    Text* text = nullptr;
};

TEST_F(TextLayoutAllocationTest, ANewTextNoLongerThanTheLastIsLaidOutWithoutAllocating) {
    struct Case {
        const char* change;
        const char* before;
        const char* after;
        bool bestFit;
        Lines painted;
    };
    const Case cases[] = {
        {"clock digits", "0:59", "1:00", false, {"1:00"}},
        {"more lines than before", "abcdefghijk", "ab\ncd\nef\ngh", false, {"ab", "cd", "ef", "gh"}},
        {"a word broken between letters", "one two three", "abcdefghijklm", false, {"abcdefghij", "klm"}},
        {"shorter", "one two three four", "five six", false, {"five six"}},
        {"Turkish", "Şoför İĞ", "ağır yük", false, {"ağır yük"}},
        {"Russian", "Купить", "Готово", false, {"Готово"}},
        {"best fit", "Ready Go", "Park now", true, {"Park", "now"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.change);
        text->resizeTextForBestFit = c.bestFit;
        text->text = c.before;
        QuietPainter painter;
        CanvasPainter::PaintAll(painter);

        text->text = c.after;
        painter.measured = 0;
        perftest::AllocationCounter::Start();
        CanvasPainter::PaintAll(painter);
        const long made = perftest::AllocationCounter::Stop();
        EXPECT_GT(painter.measured, 0) << "the new text was not laid out";
        EXPECT_EQ(made, 0) << "allocations laying out \"" << c.after << "\" after \"" << c.before << "\"";

        painter.record = true;  // the same painter paints the layout just made again
        CanvasPainter::PaintAll(painter);
        EXPECT_EQ(painter.TextLines(), c.painted);
    }
}

}  // namespace

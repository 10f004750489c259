// Breaking, placing and best-fitting text, measured by the headless painter's fixed advance
// (0.5 × size per character, 1.2 × size per line).

#include "engine/ui/RecordingWidgetPainter.h"
#include "engine/ui/WidgetTextLayout.h"

#include <gtest/gtest.h>

using namespace engine;

namespace {

std::vector<std::string> Lines(const WidgetTextLayout::Result& r) {
    std::vector<std::string> out;
    for (const auto& l : r.lines) out.emplace_back(l.text);
    return out;
}

TEST(WidgetTextLayout, WrapsAtSpacesAndBreaksWordsTooLongForTheBox) {
    RecordingWidgetPainter painter;
    // Size 10: 5 units per character, so a 50-unit box holds 10 characters.
    struct Case {
        const char* text;
        bool wrap;
        std::vector<std::string> lines;
    };
    const Case cases[] = {
        {"short", true, {"short"}},
        {"park the car here", true, {"park the", "car here"}},
        {"exactly ten", true, {"exactly", "ten"}},
        {"0123456789", true, {"0123456789"}},
        {"abcdefghijklmnop xy", true, {"abcdefghij", "klmnop xy"}},
        {"one\ntwo three four", true, {"one", "two three", "four"}},
        {"no wrapping at all here", false, {"no wrapping at all here"}},
        {"", true, {""}},
        {"ğüşiöçĞÜŞİÖÇ", true, {"ğüşiöçĞÜŞİ", "ÖÇ"}},  // characters, not bytes
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(WidgetTextLayout::BreakLines(c.text, 50.0f, 10.0f, false, c.wrap, painter), c.lines);
    }
}

TEST(WidgetTextLayout, BoxNarrowerThanOneLetterStillEnds) {
    RecordingWidgetPainter painter;
    EXPECT_EQ(WidgetTextLayout::BreakLines("abc", 0.0f, 10.0f, false, true, painter),
              (std::vector<std::string>{"a", "b", "c"}));
}

TEST(WidgetTextLayout, AlignmentPlacesTheBlockAndEachLine) {
    RecordingWidgetPainter painter;
    const Rect box{{0, 0}, {100, 60}};
    struct Case {
        TextAnchor anchor;
        float firstLeft, secondLeft, top;
    };
    // Lines "aaaa" (20 wide) and "bb" (10 wide), each 12 high: the block is 24 high.
    const Case cases[] = {
        {TextAnchor::UpperLeft, 0, 0, 60},     {TextAnchor::UpperCenter, 40, 45, 60},
        {TextAnchor::UpperRight, 80, 90, 60},  {TextAnchor::MiddleLeft, 0, 0, 42},
        {TextAnchor::MiddleCenter, 40, 45, 42}, {TextAnchor::LowerRight, 80, 90, 24},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.anchor));
        WidgetTextLayout::Settings s;
        s.fontSize = 10;
        s.alignment = c.anchor;
        const WidgetTextLayout::Result r = WidgetTextLayout::Arrange("aaaa\nbb", box, s, painter);
        ASSERT_EQ(r.lines.size(), 2u);
        EXPECT_FLOAT_EQ(r.lines[0].topLeft.x, c.firstLeft);
        EXPECT_FLOAT_EQ(r.lines[1].topLeft.x, c.secondLeft);
        EXPECT_FLOAT_EQ(r.lines[0].topLeft.y, c.top);
        EXPECT_FLOAT_EQ(r.lines[1].topLeft.y, c.top - 12.0f);
        EXPECT_FLOAT_EQ(r.caret.x, c.secondLeft + 10.0f) << "after the last character";
    }
}

TEST(WidgetTextLayout, BestFitTakesTheLargestWholeSizeThatFits) {
    RecordingWidgetPainter painter;
    WidgetTextLayout::Settings s;
    s.bestFit = true;
    s.minSize = 10;
    s.maxSize = 80;
    // "Ready" is 5 characters: 2.5 × size wide and 1.2 × size high.
    struct Case {
        glm::vec2 box;
        float size;
    };
    const Case cases[] = {
        {{250, 200}, 80},  // capped at the maximum
        {{100, 200}, 40},  // width decides
        {{250, 30}, 25},   // height decides
        {{101, 200}, 40},  // whole sizes only
        {{5, 5}, 10},      // never below the minimum, even if it does not fit
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.box.x << " x " << c.box.y);
        const WidgetTextLayout::Result r = WidgetTextLayout::Arrange("Ready", {{0, 0}, c.box}, s, painter);
        EXPECT_FLOAT_EQ(r.fontSize, c.size);
    }
    // Best fit also wraps: two words may fit larger on two lines than on one.
    const WidgetTextLayout::Result twoLines = WidgetTextLayout::Arrange("Ready Go", {{0, 0}, {100, 200}}, s, painter);
    EXPECT_EQ(Lines(twoLines), (std::vector<std::string>{"Ready", "Go"}));
    EXPECT_FLOAT_EQ(twoLines.fontSize, 40);
}

TEST(WidgetTextLayout, TruncationDropsLinesBelowTheBoxButKeepsTheFirst) {
    RecordingWidgetPainter painter;
    WidgetTextLayout::Settings s;
    s.fontSize = 10;
    EXPECT_EQ(Lines(WidgetTextLayout::Arrange("a\nb\nc\nd", {{0, 0}, {50, 30}}, s, painter)),
              (std::vector<std::string>{"a", "b"}));
    EXPECT_EQ(Lines(WidgetTextLayout::Arrange("a\nb", {{0, 0}, {50, 5}}, s, painter)), (std::vector<std::string>{"a"}));
    s.truncate = false;
    EXPECT_EQ(WidgetTextLayout::Arrange("a\nb\nc\nd", {{0, 0}, {50, 30}}, s, painter).lines.size(), 4u);
}

void ExpectSameLayout(const WidgetTextLayout::Result& got, const WidgetTextLayout::Result& want) {
    EXPECT_EQ(got.source(), want.source());
    EXPECT_FLOAT_EQ(got.fontSize, want.fontSize);
    EXPECT_FLOAT_EQ(got.lineHeight, want.lineHeight);
    EXPECT_EQ(got.caret, want.caret);
    ASSERT_EQ(Lines(got), Lines(want));
    for (std::size_t i = 0; i < got.lines.size(); ++i) {
        EXPECT_EQ(got.lines[i].topLeft, want.lines[i].topLeft) << "line " << i;
        EXPECT_FLOAT_EQ(got.lines[i].width, want.lines[i].width) << "line " << i;
    }
}

TEST(WidgetTextLayout, LayingOutAgainIntoAUsedResultGivesWhatAFreshOneWould) {
    // Each step starts from what the one before left in the result: more lines, fewer, another
    // size, an empty text, a text that is a piece of the result's own source.
    RecordingWidgetPainter painter;
    struct Step {
        const char* text;
        glm::vec2 box;
        bool bestFit;
        TextAnchor alignment;
    };
    const Step steps[] = {
        {"park the car here", {50, 100}, false, TextAnchor::UpperLeft},
        {"a\nb\nc", {50, 100}, false, TextAnchor::MiddleCenter},
        {"Ready Go", {100, 200}, true, TextAnchor::LowerRight},
        {"", {50, 100}, false, TextAnchor::UpperCenter},
        {"abcdefghijklmnop xy", {50, 100}, false, TextAnchor::UpperLeft},
        {"ğüşiöçĞÜŞİÖÇ", {50, 100}, true, TextAnchor::MiddleLeft},
    };
    WidgetTextLayout::Result reused;
    for (const Step& step : steps) {
        SCOPED_TRACE(step.text);
        WidgetTextLayout::Settings s;
        s.fontSize = 10;
        s.bestFit = step.bestFit;
        s.alignment = step.alignment;
        const Rect box{{0, 0}, step.box};
        WidgetTextLayout::Arrange(step.text, box, s, painter, reused);
        ExpectSameLayout(reused, WidgetTextLayout::Arrange(step.text, box, s, painter));
    }
    // The tail of its own source: the text is read before the storage it lives in is rewritten.
    WidgetTextLayout::Settings s;
    s.fontSize = 10;
    const std::string tail(reused.source().substr(6));
    WidgetTextLayout::Arrange(reused.source().substr(6), {{0, 0}, {50, 100}}, s, painter, reused);
    ExpectSameLayout(reused, WidgetTextLayout::Arrange(tail, {{0, 0}, {50, 100}}, s, painter));
}

TEST(WidgetTextLayout, ACopiedOrMovedLayoutReadsItsOwnText) {
    // Lines are pieces of the layout's text; a copy or a move whose lines still pointed at the
    // original would show the original's next text (or freed memory). Short texts live inside the
    // string object, so a move is as much at risk as a copy.
    RecordingWidgetPainter painter;
    WidgetTextLayout::Settings s;
    s.fontSize = 10;
    const Rect box{{0, 0}, {50, 100}};
    for (const char* text : {"park the car here", "ab cd"}) {
        SCOPED_TRACE(text);
        WidgetTextLayout::Result original = WidgetTextLayout::Arrange(text, box, s, painter);
        const std::vector<std::string> expected = Lines(original);

        WidgetTextLayout::Result copied(original);
        WidgetTextLayout::Result assigned;
        assigned = original;
        WidgetTextLayout::Result moved(std::move(WidgetTextLayout::Result(original)));
        WidgetTextLayout::Result moveAssigned;
        moveAssigned = WidgetTextLayout::Arrange(text, box, s, painter);

        WidgetTextLayout::Arrange("zzzz zzzz zzzz zzzz", box, s, painter, original);
        for (const WidgetTextLayout::Result* r : {&copied, &assigned, &moved, &moveAssigned}) {
            EXPECT_EQ(r->source(), text);
            EXPECT_EQ(Lines(*r), expected);
        }
    }
}

}  // namespace

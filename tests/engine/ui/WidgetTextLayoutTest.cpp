// Breaking, placing and best-fitting text, measured by the headless painter's fixed advance
// (0.5 × size per character, 1.2 × size per line).

#include "engine/ui/RecordingWidgetPainter.h"
#include "engine/ui/WidgetTextLayout.h"

#include <gtest/gtest.h>

using namespace engine;

namespace {

std::vector<std::string> Lines(const WidgetTextLayout::Result& r) {
    std::vector<std::string> out;
    for (const auto& l : r.lines) out.push_back(l.text);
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

}  // namespace

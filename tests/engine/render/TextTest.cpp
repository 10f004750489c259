// Text measurement and layout: what the interface's layout and best fit rely on, headless or not.

#include "engine/core/Log.h"
#include "engine/render/Font.h"
#include "engine/render/FontLibrary.h"
#include "engine/render/TextLayout.h"
#include "engine/render/Utf8.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace engine;

namespace {

TEST(Utf8, DecodesValidTextAndReplacesEachBadByte) {
    struct Case {
        const char* what;
        std::string bytes;
        std::u32string expected;
    };
    const char32_t R = Utf8::kReplacement;
    const Case cases[] = {
        {"ascii", "Park", U"Park"},
        {"two-byte Turkish", "\xC4\x9F\xC4\xB1\xC4\xB0\xC5\x9F", U"ğıİş"},
        {"two-byte Cyrillic", "\xD0\x96", U"Ж"},
        {"three-byte", "\xE2\x82\xAC", U"€"},
        {"four-byte", "\xF0\x9F\x9A\x97", U"\U0001F697"},
        {"truncated at the end", "a\xC4", std::u32string{U'a', R}},
        {"continuation without a lead", "\x80x", std::u32string{R, U'x'}},
        {"lead followed by ascii", "\xC4x", std::u32string{R, U'x'}},
        {"overlong slash", "\xC0\xAF", std::u32string{R, R}},
        {"surrogate", "\xED\xA0\x80", std::u32string{R, R, R}},
        {"beyond U+10FFFF", "\xF4\x90\x80\x80", std::u32string{R, R, R, R}},
    };
    for (const Case& c : cases) EXPECT_EQ(Utf8::Decode(c.bytes), c.expected) << c.what;
}

class TextLayoutTest : public ::testing::Test {
protected:
    void SetUp() override { Log::SetEcho(false); }
    const FontLibrary& fonts = FontLibrary::shared();
    TextLayout layout{FontLibrary::shared()};
};

TEST_F(TextLayoutTest, TurkishAndCyrillicTextHasRealGlyphsAndWidthThatScalesWithSize) {
    const char* samples[] = {"Satın al", "ĞÜŞİÖÇ ğüşıöç", "Привет, мир", "Ёлка Щит Ъ", "Vitória é tão"};
    for (FontStyle style : {FontStyle::Normal, FontStyle::Bold}) {
        const Font* font = fonts.Get(style);
        ASSERT_NE(font, nullptr) << "DejaVu Sans missing (fonts-dejavu-core)";
        for (const char* text : samples) {
            for (char32_t c : Utf8::Decode(text)) {
                if (c == U' ' || c == U',') continue;
                EXPECT_NE(font->GlyphIndex(c), 0) << text << " U+" << std::hex << int(c);
            }
            const float w20 = layout.MeasureWidth(text, 20.0f, style);
            const float w40 = layout.MeasureWidth(text, 40.0f, style);
            EXPECT_GT(w20, 5.0f * 20.0f * 0.3f) << text;
            EXPECT_NEAR(w40, 2.0f * w20, 0.01f * w40) << text;
        }
    }
    EXPECT_GT(layout.MeasureWidth("Привет", 20, FontStyle::Bold), layout.MeasureWidth("Привет", 20, FontStyle::Normal));
    // Dotted and dotless i are different letters of different widths in this face.
    EXPECT_NE(fonts.Get(FontStyle::Normal)->GlyphIndex(U'ı'), fonts.Get(FontStyle::Normal)->GlyphIndex(U'i'));
}

TEST_F(TextLayoutTest, LinesBreakAtNewlinesAndWithWrapAtTheLastSpaceThatFits) {
    TextStyle style;
    style.size = 20.0f;
    const float lineHeight = layout.LineHeight(20.0f);
    const float oneLine = layout.MeasureBlock("x", style, 1e9f).y;
    const float words = layout.MeasureWidth("park here", 20.0f);

    EXPECT_NEAR(layout.MeasureBlock("a\nb\nc", style, 1e9f).y, oneLine + 2 * lineHeight, 0.01f);
    EXPECT_NEAR(layout.MeasureWidth("wide line\nx", 20.0f), layout.MeasureWidth("wide line", 20.0f), 0.01f);

    style.wrap = true;
    const glm::vec2 wrapped = layout.MeasureBlock("park here now", style, words + 1.0f);
    EXPECT_NEAR(wrapped.x, words, 0.01f);
    EXPECT_NEAR(wrapped.y, oneLine + lineHeight, 0.01f);
    // A word wider than the box stays whole and overflows.
    const glm::vec2 long_ = layout.MeasureBlock("Parkplatzsuchverkehr", style, 50.0f);
    EXPECT_NEAR(long_.y, oneLine, 0.01f);
    EXPECT_GT(long_.x, 50.0f);
    style.wrap = false;
    EXPECT_NEAR(layout.MeasureBlock("park here now", style, words + 1.0f).y, oneLine, 0.01f);
}

TEST_F(TextLayoutTest, BestFitPicksTheLargestSizeThatFitsTheBox) {
    struct Case {
        const char* text;
        glm::vec2 box;
        bool wrap;
    };
    const Case cases[] = {
        {"Satın al", {120, 40}, false},
        {"Купить автомобиль", {160, 60}, true},
        {"Compre o carro agora mesmo", {200, 80}, true},
        {"OK", {400, 300}, false},  // fits at the largest size allowed
    };
    for (const Case& c : cases) {
        TextStyle style;
        style.wrap = c.wrap;
        const int size = layout.BestFitSize(c.text, c.box, style, 8, 90);
        auto fits = [&](int s) {
            style.size = static_cast<float>(s);
            const glm::vec2 block = layout.MeasureBlock(c.text, style, c.box.x);
            return block.x <= c.box.x && block.y <= c.box.y;
        };
        EXPECT_TRUE(fits(size)) << c.text << " at " << size;
        if (size < 90) {
            EXPECT_FALSE(fits(size + 1)) << c.text << " at " << size + 1;
        }
    }
    TextStyle style;
    EXPECT_EQ(layout.BestFitSize("Nothing fits in here", {10, 5}, style, 8, 40), 8);
}

TEST_F(TextLayoutTest, AlignmentPlacesTheBlockInsideTheBox) {
    const Rect box(100, 200, 300, 120);
    TextStyle style;
    style.size = 24.0f;
    const float width = layout.MeasureWidth("Park", 24.0f);
    const Font* font = fonts.Get(FontStyle::Normal);
    const float ascent = font->ascent(24.0f), height = font->ascent(24.0f) - font->descent(24.0f);
    struct Case {
        TextAnchor anchor;
        float left;
        float top;  // of the block
    };
    const Case cases[] = {
        {TextAnchor::UpperLeft, 100, 320},
        {TextAnchor::MiddleCenter, 250 - width / 2, 260 + height / 2},
        {TextAnchor::LowerRight, 400 - width, 200 + height},
    };
    for (const Case& c : cases) {
        style.alignment = c.anchor;
        const TextBlock block = layout.Layout("Park", box, style);
        ASSERT_EQ(block.glyphs.size(), 4u);
        EXPECT_NEAR(block.glyphs.front().pen.x, c.left, 1.0f) << int(c.anchor);
        EXPECT_NEAR(block.glyphs.front().pen.y, c.top - ascent, 1.0f) << int(c.anchor);
        EXPECT_LT(block.glyphs.front().pen.x, block.glyphs.back().pen.x);
    }
}

TEST(TextWithoutFont, AMissingFaceIsReportedAndTextIsStillMeasured) {
    Log::SetEcho(false);
    Log::Clear();
    FontLibrary missing("/nonexistent/Regular.ttf", "/nonexistent/Bold.ttf");
    TextLayout layout(missing);
    EXPECT_NEAR(layout.MeasureWidth("abcd", 20.0f), 4 * 0.55f * 20.0f, 1e-3f);
    EXPECT_NEAR(layout.MeasureWidth("ab", 20.0f), 2 * 0.55f * 20.0f, 1e-3f);
    EXPECT_GT(layout.LineHeight(20.0f), 20.0f);
    EXPECT_TRUE(Log::Contains("cannot open font /nonexistent/Regular.ttf"));
    EXPECT_EQ(Log::Lines().size(), 1u);  // once, not on every measurement
    TextStyle style;
    EXPECT_EQ(layout.Layout("ab", Rect(0, 0, 100, 100), style).font, nullptr);
    EXPECT_GT(layout.BestFitSize("Satın al", {100, 40}, style, 8, 60), 8);

    const std::string garbage = ::testing::TempDir() + "not-a-font.ttf";
    FILE* f = std::fopen(garbage.c_str(), "wb");
    std::fputs("this is not a font", f);
    std::fclose(f);
    std::string error;
    EXPECT_EQ(Font::Load(garbage, error), nullptr);
    EXPECT_NE(error.find("not a TrueType font"), std::string::npos) << error;
}

}  // namespace

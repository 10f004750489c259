// Text shaping, measurement and glyph placement: what the interface's layout and best fit measure
// with, headless or not.

#include "engine/core/Log.h"
#include "engine/core/Utf8.h"
#include "engine/render/Font.h"
#include "engine/render/FontLibrary.h"
#include "engine/render/TextLayout.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace engine;

namespace {

// Gives each test a layout on the same shared font library that `fonts` refers to, so expected
// values can be taken straight from the face.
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
            // Decoded to code points first, because these letters take more than one byte in
            // UTF-8.
            for (char32_t c : Utf8::Decode(text)) {
                if (c == U' ' || c == U',') continue;
                // Index 0 is the glyph a TrueType face uses for characters it lacks.
                EXPECT_NE(font->GlyphIndex(c), 0) << text << " U+" << std::hex << int(c);
            }
            const float w20 = layout.MeasureWidth(text, 20.0f, style);
            const float w40 = layout.MeasureWidth(text, 40.0f, style);
            // A low floor of 30 pixels, five letters of 0.3 em at size 20, though the shortest
            // sample has eight characters. It catches widths that collapse to nearly zero.
            EXPECT_GT(w20, 5.0f * 20.0f * 0.3f) << text;
            EXPECT_NEAR(w40, 2.0f * w20, 0.01f * w40) << text;
        }
    }
    EXPECT_GT(layout.MeasureWidth("Привет", 20, FontStyle::Bold), layout.MeasureWidth("Привет", 20, FontStyle::Normal));
    // Dotted and dotless i are different letters of different widths in this face.
    EXPECT_NE(fonts.Get(FontStyle::Normal)->GlyphIndex(U'ı'), fonts.Get(FontStyle::Normal)->GlyphIndex(U'i'));
}

TEST_F(TextLayoutTest, LinesBreakOnlyAtNewlines) {
    TextStyle style;
    style.size = 20.0f;
    const float lineHeight = layout.LineHeight(20.0f);
    // The height of one line is the base for the sums below: a block is one line plus one spaced
    // line height for each further line.
    const float oneLine = layout.MeasureBlock("x", style).y;

    EXPECT_NEAR(layout.MeasureBlock("a\nb\nc", style).y, oneLine + 2 * lineHeight, 0.01f);
    style.lineSpacing = 1.5f;
    // The spacing factor stretches the step between lines and not the first line, so two lines add
    // 1.5 line heights once.
    EXPECT_NEAR(layout.MeasureBlock("a\nb", style).y, oneLine + 1.5f * lineHeight, 0.01f);
    // The widest line sets the width; the short second line adds nothing.
    EXPECT_NEAR(layout.MeasureWidth("wide line\nx", 20.0f), layout.MeasureWidth("wide line", 20.0f), 0.01f);
    // Deciding lines is the interface's job: a long line with spaces stays one line here, even
    // in a narrow box.
    const TextBlock block = layout.Layout("park here now", Rect(0, 0, 10, 100), TextStyle{});
    EXPECT_EQ(block.lineCount, 1);
    // The text runs past the 10-wide box instead of being cut or wrapped to it.
    EXPECT_GT(block.extent.x, 10.0f);
}

TEST_F(TextLayoutTest, AlignmentPlacesTheBlockInsideTheBox) {
    const Rect box(100, 200, 300, 120);
    TextStyle style;
    style.size = 24.0f;
    const float width = layout.MeasureWidth("Park", 24.0f);
    const Font* font = fonts.Get(FontStyle::Normal);
    // The descent lies below the baseline and is negative, so subtracting it adds to the height.
    const float ascent = font->ascent(24.0f), height = font->ascent(24.0f) - font->descent(24.0f);
    struct Case {
        TextAnchor anchor;
        float left;
        float top;  // of the block
    };
    // With y running up, the box spans x 100 to 400 and y 200 to 320, with its centre at (250,
    // 260). The block's top is therefore 320 for an upper anchor, and half or all of its height
    // above the centre or bottom for the others.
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
        // The pen sits on the baseline, one ascent below the top of the block.
        EXPECT_NEAR(block.glyphs.front().pen.y, c.top - ascent, 1.0f) << int(c.anchor);
        EXPECT_LT(block.glyphs.front().pen.x, block.glyphs.back().pen.x);
    }
}

TEST(TextWithoutFont, AMissingFaceIsReportedAndTextIsStillMeasured) {
    Log::SetEcho(false);
    // The log is shared by the process, so it is emptied here for the line count below to mean
    // this test alone.
    Log::Clear();
    FontLibrary missing("/nonexistent/Regular.ttf", "/nonexistent/Bold.ttf");
    TextLayout layout(missing);
    // Without a face each character counts as 0.55 of the size: 4 x 0.55 x 20 = 44.
    EXPECT_NEAR(layout.MeasureWidth("abcd", 20.0f), 4 * 0.55f * 20.0f, 1e-3f);
    EXPECT_NEAR(layout.MeasureWidth("ab", 20.0f), 2 * 0.55f * 20.0f, 1e-3f);
    EXPECT_GT(layout.LineHeight(20.0f), 20.0f);
    EXPECT_TRUE(Log::Contains("cannot open font /nonexistent/Regular.ttf"));
    // Bold is missing too, but nothing has asked for it, so only the regular face is reported.
    EXPECT_EQ(Log::Lines().size(), 1u);  // once, not on every measurement
    TextStyle style;
    // The block carries a null font, which whoever draws it has to expect.
    EXPECT_EQ(layout.Layout("ab", Rect(0, 0, 100, 100), style).font, nullptr);
    EXPECT_NEAR(layout.MeasureBlock("a\nb", style).y, 2 * 1.2f * style.size, 1e-3f);

    // A file that opens but holds plain text takes a different path from a missing one: Load
    // returns null and puts the reason into `error`.
    const std::string garbage = ::testing::TempDir() + "not-a-font.ttf";
    FILE* f = std::fopen(garbage.c_str(), "wb");
    std::fputs("this is not a font", f);
    std::fclose(f);
    std::string error;
    EXPECT_EQ(Font::Load(garbage, error), nullptr);
    EXPECT_NE(error.find("not a TrueType font"), std::string::npos) << error;
}

}  // namespace

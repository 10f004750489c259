// The one UTF-8 decoder: what every part of the engine counts as a character.

#include "engine/core/Utf8.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace engine;

namespace {

// A byte that cannot start or complete a well-formed sequence becomes one replacement character by
// itself, and decoding resumes at the very next byte. So "\xC4x" gives R then 'x', because the 'x'
// is not swallowed with the broken lead, and the three bytes of an encoded surrogate give three R.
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

// Editing, wrapping and measuring must cut text where drawing sees characters begin; a helper that
// counted lead bytes instead would split "\xC4x" (two characters when drawn) as one.
TEST(Utf8, CountingSplittingAndCuttingAgreeWithDecoding) {
    const std::string samples[] = {
        "",      "Park",      "Satın al İĞ",   "Купить Ёж", "€\U0001F697", "a\xC4",
        "\xC4x", "\x80\x80y", "\xED\xA0\x80z", "\xE2\x82",  "Ş\xF0\x9F",
    };
    // Bad bytes must count as characters here too: "\xC4x" splits into "\xC4" and "x", Count gives
    // 2 and PrefixBytes for 1 gives 1.
    for (const std::string& text : samples) {
        SCOPED_TRACE(testing::PrintToString(text));
        const std::u32string decoded = Utf8::Decode(text);
        const std::vector<std::string_view> pieces = Utf8::Split(text);
        EXPECT_EQ(Utf8::Count(text), decoded.size());
        // Fatal on a mismatch, because the loop below indexes decoded with positions taken from
        // pieces.
        ASSERT_EQ(pieces.size(), decoded.size());
        std::string joined;
        for (std::size_t i = 0; i < pieces.size(); ++i) {
            EXPECT_EQ(Utf8::Decode(pieces[i]), std::u32string(1, decoded[i])) << "piece " << i;
            // Before piece i is appended, joined holds exactly the pieces before it, so its size
            // is the expected byte offset of character i.
            EXPECT_EQ(Utf8::PrefixBytes(text, i), joined.size()) << "prefix of " << i;
            joined += pieces[i];
        }
        EXPECT_EQ(joined, text);
        // Asking for more characters than the text has is clamped to its whole length.
        EXPECT_EQ(Utf8::PrefixBytes(text, pieces.size() + 3), text.size()) << "more than there is";

        std::string popped = text;
        Utf8::PopBack(popped);
        // The empty sample must stay empty, and the conditional also keeps back() from being
        // called on an empty vector.
        EXPECT_EQ(popped, text.substr(0, text.empty() ? 0 : text.size() - pieces.back().size()));
    }
}

}  // namespace

/*
 * Checks how a POSIX locale name is turned into an English language name, and which environment
 * variable supplies it. FromLocale works on a given name, while FromEnvironment first picks one
 * from LC_ALL, LC_MESSAGES and LANG, in that order. Whatever cannot be matched gives "Unknown"
 * rather than an error.
 */
#include "tests/support/ScopedEnv.h"

#include "engine/device/LocaleLanguage.h"

#include <gtest/gtest.h>

namespace {

using engine::LocaleLanguage;

TEST(LocaleLanguage, FromLocaleNames)
{
    struct Case {
        const char* locale;
        const char* language;
    };
    // Only the part before the separator decides, in either case: "TR_tr.utf8" is Turkish, and
    // "pt-PT" shows that a hyphen separates as well as an underscore. "iw" is the older code for
    // Hebrew.
    const Case cases[] = {
        {"tr_TR.UTF-8", "Turkish"},   {"tr_TR", "Turkish"},       {"tr", "Turkish"},
        {"TR_tr.utf8", "Turkish"},    {"en_US.UTF-8", "English"}, {"en_GB@euro", "English"},
        {"ru_RU.KOI8-R", "Russian"},  {"pt_BR.UTF-8", "Portuguese"}, {"pt-PT", "Portuguese"},
        {"de_DE.UTF-8", "German"},    {"nb_NO", "Norwegian"},     {"iw_IL", "Hebrew"},
        {"C", "Unknown"},             {"C.UTF-8", "Unknown"},     {"POSIX", "Unknown"},
        {"", "Unknown"},              {"xx_YY", "Unknown"},       {"fil_PH", "Unknown"},
        {"tur", "Unknown"}, // a three-letter code is not the two-letter one
    };
    for (const auto& c : cases)
        EXPECT_EQ(LocaleLanguage::FromLocale(c.locale), c.language) << c.locale;
}

TEST(LocaleLanguage, FromEnvironmentTakesTheFirstNonEmptyVariable)
{
    struct Case {
        const char* all;
        const char* messages;
        const char* lang;
        const char* language;
    };
    const Case cases[] = {
        {"tr_TR.UTF-8", "ru_RU.UTF-8", "en_US.UTF-8", "Turkish"},
        {nullptr, "ru_RU.UTF-8", "en_US.UTF-8", "Russian"},
        {"", "", "pt_BR.UTF-8", "Portuguese"},
        {"C", "ru_RU.UTF-8", "tr_TR.UTF-8", "Unknown"}, // LC_ALL=C is a choice, not a gap
        {nullptr, nullptr, nullptr, "Unknown"},
    };
    for (const auto& c : cases) {
        // nullptr leaves a variable unset and "" sets it to nothing; both are passed over in
        // favour of the next one.
        ScopedEnv all("LC_ALL", c.all), messages("LC_MESSAGES", c.messages), lang("LANG", c.lang);
        // Unset variables are shown as "-", because a null pointer must not be streamed as text.
        EXPECT_EQ(LocaleLanguage::FromEnvironment(), c.language)
            << (c.all ? c.all : "-") << " " << (c.messages ? c.messages : "-") << " " << (c.lang ? c.lang : "-");
    }
}

} // namespace

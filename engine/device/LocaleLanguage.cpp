/*
 * Turns a locale name into an English language name: the part before the first separator is
 * lowercased and looked up in a fixed table. The environment variant only picks which variable
 * decides, then uses the same lookup.
 */
#include "engine/device/LocaleLanguage.h"

#include <algorithm>
#include <cstdlib>
#include <utility>

namespace engine {

namespace {

// ISO 639 codes (with the old ones some systems still use) to the names the game compares with.
constexpr std::pair<std::string_view, std::string_view> kLanguages[] = {
    {"af", "Afrikaans"},  {"ar", "Arabic"},     {"az", "Azerbaijani"}, {"be", "Belarusian"},
    {"bg", "Bulgarian"},  {"bs", "Bosnian"},    {"ca", "Catalan"},     {"cs", "Czech"},
    {"da", "Danish"},     {"de", "German"},     {"el", "Greek"},       {"en", "English"},
    {"es", "Spanish"},    {"et", "Estonian"},   {"eu", "Basque"},      {"fa", "Persian"},
    {"fi", "Finnish"},    {"fo", "Faroese"},    {"fr", "French"},      {"he", "Hebrew"},
    {"hi", "Hindi"},      {"hr", "Croatian"},   {"hu", "Hungarian"},   {"hy", "Armenian"},
    {"id", "Indonesian"}, {"in", "Indonesian"}, {"is", "Icelandic"},   {"it", "Italian"},
    {"iw", "Hebrew"},     {"ja", "Japanese"},   {"ka", "Georgian"},    {"kk", "Kazakh"},
    {"ko", "Korean"},     {"lt", "Lithuanian"}, {"lv", "Latvian"},     {"ms", "Malay"},
    {"nb", "Norwegian"},  {"nl", "Dutch"},      {"nn", "Norwegian"},   {"no", "Norwegian"},
    {"pl", "Polish"},     {"pt", "Portuguese"}, {"ro", "Romanian"},    {"ru", "Russian"},
    {"sk", "Slovak"},     {"sl", "Slovenian"},  {"sq", "Albanian"},    {"sr", "Serbian"},
    {"sv", "Swedish"},    {"th", "Thai"},       {"tr", "Turkish"},     {"uk", "Ukrainian"},
    {"uz", "Uzbek"},      {"vi", "Vietnamese"}, {"zh", "Chinese"},
};

} // namespace

std::string LocaleLanguage::FromLocale(std::string_view locale)
{
    // language[_territory][.codeset][@modifier]; BCP 47 style "pt-BR" also seen in the wild.
    const auto end = locale.find_first_of("_.@-");
    // Without a separator `end` is npos and the whole name is kept; "de_DE.UTF-8" leaves "de".
    std::string code(locale.substr(0, end));
    // Plain ASCII arithmetic rather than tolower, so the result does not depend on the C locale in
    // force: 'P' is 80, plus 32 gives 112, 'p'.
    std::transform(code.begin(), code.end(), code.begin(),
                   [](unsigned char c) { return static_cast<char>(c >= 'A' && c <= 'Z' ? c + 32 : c); });
    // The whole code has to match, so "fil" is not taken for "fi" and ends as "Unknown".
    for (const auto& [iso, name] : kLanguages)
        if (code == iso)
            return std::string(name);
    return "Unknown";
}

std::string LocaleLanguage::FromEnvironment()
{
    // The first non-empty variable settles it, even when its language is not known: LC_ALL=C with
    // LANG=tr_TR.UTF-8 gives "Unknown", not "Turkish".
    for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"})
        if (const char* value = std::getenv(name); value && *value)
            return FromLocale(value);
    return "Unknown";
}

} // namespace engine

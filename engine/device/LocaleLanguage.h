#pragma once

#include <string>
#include <string_view>

namespace engine {

/// The language of the user's locale as an English name: "Turkish", "English", "Russian",
/// "Portuguese", … or "Unknown".
class LocaleLanguage {
public:
    /// From a POSIX locale name: "tr_TR.UTF-8" -> "Turkish", "pt_BR" -> "Portuguese",
    /// "ru" -> "Russian". "C", "POSIX" (the no-locale defaults) and names we do not know give
    /// "Unknown": they say nothing about what the player reads.
    static std::string FromLocale(std::string_view locale);

    /// From the environment, as the C library chooses the message language: the first non-empty
    /// of LC_ALL, LC_MESSAGES, LANG; "Unknown" when all are empty.
    static std::string FromEnvironment();
};

} // namespace engine

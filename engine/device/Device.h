#pragma once

#include "engine/device/LocalDateTime.h"

#include <filesystem>
#include <optional>
#include <string>

namespace engine {

/// The device services the game asks for by name: system language, device id, local time.
/// Main thread only; the setters exist for tests and for the command line.
class Device {
public:
    /// "Turkish", "English", "Russian", "Portuguese", … or "Unknown" (see LocaleLanguage).
    static std::string SystemLanguage();
    /// Makes SystemLanguage answer `language`; nothing goes back to the environment.
    static void SetLanguageOverride(std::optional<std::string> language);

    /// The app-specific device id (see DeviceIdentity), computed once.
    static std::string DeviceId();
    /// Where a device without a machine id keeps its random one; by default the game's data
    /// directory ($XDG_DATA_HOME/parkline, else ~/.local/share/parkline). Forgets a computed id.
    static void SetDataDirectory(std::filesystem::path directory);

    /// The local date and time (LocalClock::Now, which tests can set).
    static LocalDateTime Now();
};

} // namespace engine

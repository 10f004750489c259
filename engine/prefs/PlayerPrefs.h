#pragma once

#include "engine/prefs/PreferenceStore.h"

#include <memory>
#include <string>
#include <string_view>

namespace engine {

/// The one access point through which the game reaches the preference store.
///
/// The application installs the store it opened (a SqlitePreferenceStore on the player's file);
/// tests install a fresh MemoryPreferenceStore per test. Until something is installed a memory
/// store is used and a warning is logged once, so a forgotten Install shows in the log instead
/// of silently losing the player's progress at exit. Main thread only, like the rest of the game.
class PlayerPrefs {
public:
    /// Replaces the store (nullptr: back to the not-installed state); the old one is closed.
    static void Install(std::unique_ptr<PreferenceStore> store);
    static PreferenceStore& Store();

    static int GetInt(std::string_view key) { return Store().GetInt(key); }
    static float GetFloat(std::string_view key) { return Store().GetFloat(key); }
    static std::string GetString(std::string_view key) { return Store().GetString(key); }

    static bool SetInt(std::string_view key, int value) { return Store().SetInt(key, value); }
    static bool SetFloat(std::string_view key, float value) { return Store().SetFloat(key, value); }
    static bool SetString(std::string_view key, std::string_view value)
    {
        return Store().SetString(key, value);
    }

    static bool HasKey(std::string_view key) { return Store().HasKey(key); }
    static bool DeleteKey(std::string_view key) { return Store().DeleteKey(key); }

private:
    static std::unique_ptr<PreferenceStore>& Installed();
};

} // namespace engine

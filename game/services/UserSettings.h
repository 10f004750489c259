#pragma once

#include <string>

// The settings record the settings panel keeps. Stored as JSON under "UserSettings", fields in
// this order. Despite the names, a true "Mute" flag means the sound is ON: the flags mirror the
// integer keys "Effects" and "Music" (1 = on) that every sound component reads.
struct UserSettings {
    bool isEffectsMute = true;     ///< true = effect sounds on
    bool isMusicMute = true;       ///< true = music on
    int SelectedQualityLevel = 1;  ///< 0 low, 1 medium, 2 high

    // Writes this record's JSON to "UserSettings"; false (logged by the store) when not stored.
    bool SaveUserSettings() const;
    // The stored text; "" when absent.
    static std::string GetUserSettings();
    // The record stored under "UserSettings" over `fallback`: a missing or empty text keeps the
    // fallback, and so does text that is not a settings record (logged; the stored text stays as
    // it is, so nothing the player had is lost by reading it).
    static UserSettings Load(const UserSettings& fallback);

    template <class V>
    void Fields(V& v)
    {
        v("isEffectsMute", isEffectsMute);
        v("isMusicMute", isMusicMute);
        v("SelectedQualityLevel", SelectedQualityLevel);
    }
};

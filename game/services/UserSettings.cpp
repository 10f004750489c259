/*
 * Keeps the settings record as one JSON string in the preferences. Saving writes that string
 * alone; the separate integer keys that sound components read are not touched here.
 */
#include "game/services/UserSettings.h"

#include "game/data/Keys.h"
#include "game/data/Prefs.h"

#include "engine/core/Log.h"
#include "engine/json/JsonRecord.h"

bool UserSettings::SaveUserSettings() const
{
    return Prefs::Set(Keys::UserSettings, engine::json::Dump(*this));
}

std::string UserSettings::GetUserSettings() { return Prefs::Get(Keys::UserSettings); }

UserSettings UserSettings::Load(const UserSettings& fallback)
{
    const std::string text = GetUserSettings();
    // Nothing stored is treated as a normal case and returns the fallback without logging, unlike
    // text that fails to parse.
    if (text.empty()) return fallback;
    // Parse into a copy: a record that fails half-way must not leave half its fields changed.
    UserSettings parsed = fallback;
    const engine::json::LoadResult result = engine::json::Parse(text, parsed);
    if (!result) {
        engine::Log::Error("The stored settings (\"UserSettings\") are not readable, so the defaults apply "
                           "until the settings are saved again: " + result.error);
        return fallback;
    }
    return parsed;
}

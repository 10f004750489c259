// The stored settings record ("UserSettings").
#include "FuzzChecks.h"

#include "game/data/Keys.h"
#include "game/services/UserSettings.h"

#include "engine/core/Log.h"
#include "engine/prefs/MemoryPreferenceStore.h"
#include "engine/prefs/PlayerPrefs.h"

#include <memory>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    // A static initialiser runs once per process, so the echo is switched off on the first input
    // only; the comma expression yields the stored true.
    static const bool quiet = (engine::Log::SetEcho(false), true);
    (void)quiet;
    // A new store for each input keeps one input's saved settings from reaching the next.
    engine::PlayerPrefs::Install(std::make_unique<engine::MemoryPreferenceStore>());
    const std::string text(fuzz::Text(data, size));
    engine::PlayerPrefs::SetString(Keys::UserSettings.name(), text);
    const UserSettings fallback;
    const UserSettings loaded = UserSettings::Load(fallback);
    // Reading never changes what is stored.
    fuzz::Check(engine::PlayerPrefs::GetString(Keys::UserSettings.name()) == text, "reading changed the store");
    fuzz::CheckRoundTrip(loaded);
    // Saving writes to the store, so the check that reading left it unchanged has to come first.
    loaded.SaveUserSettings();
    fuzz::Check(engine::json::Dump(UserSettings::Load(UserSettings{false, false, 0})) == engine::json::Dump(loaded),
                "the saved settings load as different settings");
    engine::PlayerPrefs::Install(nullptr);
    return 0;
}

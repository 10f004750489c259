/*
 * Owns the one preference store, in a static made on first use.
 */
#include "engine/prefs/PlayerPrefs.h"

#include "engine/core/Log.h"
#include "engine/prefs/MemoryPreferenceStore.h"

namespace engine {

std::unique_ptr<PreferenceStore>& PlayerPrefs::Installed()
{
    static std::unique_ptr<PreferenceStore> store;
    return store;
}

void PlayerPrefs::Install(std::unique_ptr<PreferenceStore> store)
{
    // The old store is destroyed here, so references taken from Store() before must not be used
    // after.
    Installed() = std::move(store);
}

PreferenceStore& PlayerPrefs::Store()
{
    auto& store = Installed();
    if (!store) {
        Log::Warning("PlayerPrefs: no preference store installed; using one in memory, nothing "
                     "will be saved");
        // The fallback stays installed, so later calls do not warn again.
        store = std::make_unique<MemoryPreferenceStore>();
    }
    return *store;
}

} // namespace engine

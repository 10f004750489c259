/*
 * Places the preference file in the directory that GameDataDirectory returns.
 */
#include "engine/prefs/DefaultPrefsPath.h"

#include "engine/core/GameDataDirectory.h"

namespace engine {

std::filesystem::path DefaultPrefsPath()
{
    return GameDataDirectory() / "prefs.sqlite";
}

} // namespace engine

#pragma once

#include <filesystem>

namespace engine {

/// Where the player's store lives unless `--prefs PATH` says otherwise:
/// `$XDG_DATA_HOME/parkline/prefs.sqlite` when XDG_DATA_HOME is an absolute path, else
/// `$HOME/.local/share/parkline/prefs.sqlite` (HOME from the password database when unset).
std::filesystem::path DefaultPrefsPath();

} // namespace engine

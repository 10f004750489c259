#pragma once

#include <filesystem>

namespace engine {

/// Where the game keeps what it writes for the player (the store, the device's own id):
/// `$XDG_DATA_HOME/parkline` when XDG_DATA_HOME is an absolute path, else
/// `$HOME/.local/share/parkline` (HOME from the password database when unset).
std::filesystem::path GameDataDirectory();

/// The player's home folder: $HOME when it is an absolute path, else the password database's
/// entry; empty when neither tells.
std::filesystem::path HomeDirectory();

}  // namespace engine

#pragma once

#include <filesystem>
#include <optional>

namespace Platform {
// The per-user data folder of the game: $XDG_DATA_HOME/Vornhale, else
// ~/.local/share/Vornhale. Created with its parents when missing. Empty when
// no base folder is known or the folder cannot be created.
std::optional<std::filesystem::path> userDataFolder();
}  // namespace Platform

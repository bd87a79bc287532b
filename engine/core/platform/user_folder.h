#pragma once

#include <filesystem>
#include <optional>

#include "core/api/export.h"

namespace Platform {
// The per-user data folder of the game: $XDG_DATA_HOME/Vornhale, else
// ~/.local/share/Vornhale. Created with its parents when missing. Empty when
// no base folder is known or the folder cannot be created.
OMBRELUNE_API std::optional<std::filesystem::path> userDataFolder();
}  // namespace Platform

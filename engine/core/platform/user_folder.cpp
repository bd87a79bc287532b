/*
 * Takes the base from XDG_DATA_HOME, else from HOME plus .local/share, treating an empty variable
 * as unset, then creates the game's folder below it. An already existing folder is no error, and
 * the is_directory check rejects a path held by a non-folder.
 */
#include "core/platform/user_folder.h"

#include <cstdlib>
#include <system_error>

namespace Platform {

std::optional<std::filesystem::path> userDataFolder() {
    std::filesystem::path base;
    const char* xdg = std::getenv("XDG_DATA_HOME");
    const char* home = std::getenv("HOME");
    if (xdg && *xdg) {
        base = xdg;
    } else if (home && *home) {
        base = std::filesystem::path(home) / ".local" / "share";
    } else {
        return std::nullopt;
    }
    std::filesystem::path folder = base / "Vornhale";
    std::error_code ec;
    std::filesystem::create_directories(folder, ec);
    if (ec || !std::filesystem::is_directory(folder, ec)) {
        return std::nullopt;
    }
    return folder;
}

}  // namespace Platform

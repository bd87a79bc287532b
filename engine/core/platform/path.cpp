#include "core/platform/path.h"

#include <algorithm>
#include <filesystem>
#include <system_error>

namespace Platform {
std::string nativePath(std::string path) {
    std::replace(path.begin(), path.end(), '\\', '/');
    return path;
}

std::string executableDirectory() {
    std::error_code error;
    const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", error);
    if (error || !self.has_parent_path()) return {};
    return self.parent_path().string();
}
}  // namespace Platform

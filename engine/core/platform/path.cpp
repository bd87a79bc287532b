/*
 * Turns every backslash into '/' and changes nothing else, so data\maps\a.json becomes
 * data/maps/a.json.
 */
#include "core/platform/path.h"

#include <algorithm>

namespace Platform {
std::string nativePath(std::string path) {
    std::replace(path.begin(), path.end(), '\\', '/');
    return path;
}
}  // namespace Platform

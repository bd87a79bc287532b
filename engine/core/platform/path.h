#pragma once

#include <string>

#include "core/api/export.h"

namespace Platform {
// Paths in code and data use '/'; data files may also use '\', which is
// turned into '/' before a file is opened.
OMBRELUNE_API std::string nativePath(std::string path);
}  // namespace Platform

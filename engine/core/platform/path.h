#pragma once

#include <string>

#include "core/export.h"

namespace Platform {
// Paths in code and data use '/'; data files may also use '\', which is
// turned into '/' before a file is opened.
OMBRELUNE_API std::string nativePath(std::string path);

// The folder the running executable lives in (links resolved), or an empty
// string when the system cannot say.
OMBRELUNE_API std::string executableDirectory();
}  // namespace Platform

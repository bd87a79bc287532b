#pragma once

#include <string>

namespace Platform {
// Paths in code and data use '/'; data files may also use '\', which is
// turned into '/' before a file is opened.
std::string nativePath(std::string path);
}  // namespace Platform

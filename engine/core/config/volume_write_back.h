#pragma once

#include <string>

#include "core/api/export.h"

// Rewrites the configuration file at path in compact JSON with "defaultVol"
// set to volume, keeping every other member and the member order. A file
// without "defaultVol" gets none added. Failures are reported on the
// standard error stream and leave the file untouched: the new text goes to a
// temporary file beside it that then replaces it, so a crash mid-write never
// leaves a truncated configuration. True when the file was rewritten.
OMBRELUNE_API bool writeVolumeBack(const std::string& path, float volume);

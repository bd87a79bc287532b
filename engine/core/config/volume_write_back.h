#pragma once

#include <string>

// Rewrites the configuration file at path in compact JSON with "defaultVol"
// set to volume, keeping every other member and the member order. A file
// without "defaultVol" gets none added. Failures are reported on the
// standard error stream and leave the file untouched: the new text goes to a
// temporary file ("<file>.tmp") beside it that then replaces it, so a crash
// mid-write never leaves a truncated configuration. When path is a symbolic
// link, the file it points to is rewritten and the link kept; the file keeps
// its permissions. True when the file was rewritten.
bool writeVolumeBack(const std::string& path, float volume);

// Removes the temporary file a write-back killed mid-way may have left beside
// the configuration (or beside the file a link points to).
void removeVolumeWriteBackLeftover(const std::string& path);

#pragma once

#include <cstddef>
#include <string>

#include "render/assets/asset_tables.h"

// Asset lists: which files a scene uses, by kind.
//
//   { "texture": [ { "key": "bg", "path": "resources/assets/art/bg.png" } ],
//     "shader": [...], "font": [...], "mesh": [...], "script": [...],
//     "sound": [ { "key": "theme", "path": "...", "loop": true } ] }
//
// Every member is optional; every entry needs string members "key" and
// "path". Paths may use '\' and are kept with '/'.
namespace AssetList {

// Adds the file's entries to the tables, a later entry replacing an earlier
// one of the same key. A file that cannot be opened, or whose root is not an
// object, reports one line (on standard error and the game logger) and
// changes nothing. Malformed members and entries are reported and skipped.
bool read(const std::string& path, AssetPaths& paths);
// The same for the text of a file; `name` names it in the reports.
bool parse(const char* data, std::size_t size, const std::string& name, AssetPaths& paths);

// Fills the tables from the fixed asset folders instead of a list (the
// entries of each folder, files and sub-folders alike, not descending):
//   resources/assets/art   -> texture, keyed by the name without its last extension
//   resources/assets/sound -> sound,   keyed the same way
//   resources/fonts        -> font,    keyed the same way
//   resources/shaders      -> shader,  keyed by the whole name without its dots
//   resources/file/data    -> mesh,    keyed by the name without its last extension
//   resources/scripts      -> script,  keyed by the whole name
// A folder that cannot be read is reported and skipped.
void scanFolders(AssetPaths& paths);

}  // namespace AssetList

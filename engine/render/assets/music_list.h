#pragma once

#include <string>

#include "render/assets/asset_tables.h"

// Music lists: music keys with their files and loop flags.
//
//   { "bgms": [ { "key": "theme", "path": "...", "loop": true } ] }
namespace MusicList {

// The file a music list saved for `file` goes to: "bgm" and the separator
// inserted after the last separator ('\' or '/'), and "_bgm" before the last
// ".json". So folder/name.json gives folder/bgm/name_bgm.json.
std::string savePathFor(const std::string& file);

// Writes the two tables as a music list to `path` (entries in key order; a
// key without a loop flag is written with false). False, after one error
// line, when the file cannot be opened; the "bgm" folder is not created.
bool write(const std::string& path, const AssetPathTable& paths, const AssetFlagTable& loops);

// Adds the list's entries to the tables; "loop" is true only for the literal
// true. A file that cannot be opened or parsed, or has no "bgms" array,
// changes nothing; entries without string "key" and "path" are skipped. Each
// failure is one line on standard error.
bool read(const std::string& path, AssetPathTable& paths, AssetFlagTable& loops);

}  // namespace MusicList

#pragma once

#include <cstddef>
#include <string>

#include "render/assets/asset_tables.h"

// The scene list: for every game state, the JSON files that make up its
// scene, by file role.
//
//   { "scenes": [ { "0": { "Assets": "...", "Entities": "...", ... }, ... } ] }
//
// Only the first element of "scenes" counts. Member names are read as
// decimal numbers (leading blanks and a sign allowed, trailing text ignored)
// and keep their low eight bits as the state id.
namespace SceneList {

// Where the engine keeps the scene list, relative to the working directory.
inline constexpr const char* kPath = "resources/scene_manager/scene_manager.json";

// Adds the file's entries to the table, replacing entries of the same id and
// role; nothing is removed. A file that cannot be opened or parsed, or has no
// usable "scenes" array, leaves the table as it was and returns false. Bad
// single entries are reported and skipped.
bool read(const std::string& path, ScenePathTable& table);
// The same for the text of a file; `name` names it in the reports.
bool parse(const char* data, std::size_t size, const std::string& name, ScenePathTable& table);

// Writes the table as a scene list (ids and roles ascending), pretty-printed.
// False, after one error line, when the file cannot be opened.
bool write(const std::string& path, const ScenePathTable& table);

}  // namespace SceneList

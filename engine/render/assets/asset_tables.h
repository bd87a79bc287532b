#pragma once

#include <map>
#include <string>

// The asset manager's tables. Every table is ordered by its key (strings byte
// by byte, scene ids numerically), so every walk over one, and so every load,
// unload and write, runs in ascending key order.

// Game-state id to (file role, such as "Assets" or "Entities", to path).
using ScenePathTable = std::map<unsigned char, std::map<std::string, std::string>>;
// Asset key to file path. Paths are kept with '/' as separator.
using AssetPathTable = std::map<std::string, std::string>;
// Asset key to a flag (sound looping, music looping).
using AssetFlagTable = std::map<std::string, bool>;

// What an asset list or the folder scan fills: one path table per kind of
// asset file, and the loop flags that sound entries carry.
struct AssetPaths {
    AssetPathTable texture;
    AssetPathTable shader;
    AssetPathTable font;
    AssetPathTable sound;
    AssetPathTable mesh;
    // Plug-in modules; paths stay UTF-8 text throughout.
    AssetPathTable script;
    AssetFlagTable soundLoop;
};

#pragma once

#include <map>
#include <memory>
#include <string>

#include "core/api/export.h"
#include "core/ecs/components/graphics_mesh.h"

// The asset manager's facade (see render/assets/asset_manager_system.h). Every call
// creates the manager on first use. Main thread only.
//
// Engine start-up calls SceneManagerInit once; each game state's load
// callback calls Init with ScenePath()[id]["Assets"] and its unload callback
// calls Clear; engine shut-down calls Clear once more.
namespace AssetManagerSys {

// Fills the path tables (the asset folders for a path of exactly one blank,
// else the asset list at `path`) and loads textures, sounds, meshes, plug-in
// scripts and fonts.
OMBRELUNE_API void Init(const std::string& path);
// Deletes the state's textures, clears the sound channels, unloads its
// plug-ins and empties the per-state path tables.
OMBRELUNE_API void Clear();
// Reads resources/scene_manager/scene_manager.json into ScenePath.
OMBRELUNE_API void SceneManagerInit();
// Writes ScenePath back to that file.
OMBRELUNE_API void SceneManagerSave();
// Registers and loads one .png, .wav or .ttf file, keyed by its name
// without the extension.
OMBRELUNE_API void LoadSingleAsset(const std::string& path);

// Music lists: SaveBGM writes BGMPath and BGMPathLoop to the music-list path
// derived from `file` (folder/name.json -> folder/bgm/name_bgm.json); LoadBGM
// reads a music list into them.
OMBRELUNE_API void SaveBGM(const std::string& file);
OMBRELUNE_API void LoadBGM(const std::string& path);
OMBRELUNE_API void populateBGM(std::string key, std::string path);
OMBRELUNE_API void populateBGMLoopCondition(std::string key, bool loop);

// The tables, for reading and changing in place. Looking a missing key up
// with operator[] inserts an empty entry.
// Game-state id to (file role -> path): roles "Assets", "Entities",
// "Dialogue", "Minigames".
OMBRELUNE_API std::map<unsigned char, std::map<std::string, std::string>>& ScenePath();
OMBRELUNE_API std::map<std::string, std::string>& TexturePath();
OMBRELUNE_API std::map<std::string, std::string>& FontPath();
OMBRELUNE_API std::map<std::string, std::string>& SoundPath();
OMBRELUNE_API std::map<std::string, std::string>& MeshPath();
// Plug-in key to module path, as UTF-8 text.
OMBRELUNE_API std::map<std::string, std::string>& ScriptPath();
// Texture key to OpenGL texture name.
OMBRELUNE_API std::map<std::string, unsigned int>& TextureList();
OMBRELUNE_API std::map<std::string, std::shared_ptr<GraphicsMesh>>& MeshList();
OMBRELUNE_API std::map<std::string, std::string>& BGMPath();
OMBRELUNE_API std::map<std::string, bool>& BGMPathLoop();

}  // namespace AssetManagerSys

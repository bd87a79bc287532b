#pragma once

#include <memory>
#include <string>
#include <vector>

#include <rapidjson/document.h>

#include "core/ecs/components/graphics_mesh.h"
#include "render/assets/asset_tables.h"
#include "render/assets/mesh_file.h"

class BaseSoundSystem;

// The assets of the running game state: for each kind of asset file a table
// from key to path, filled from the state's asset list (or the asset folders),
// and what the loaders made of them (texture names, meshes). It also keeps the
// scene list, read once at start-up, and the music lists. Main thread only;
// reached through AssetManagerSys.
class AssetManager {
public:
    // The engine's manager, created on first use and kept to the end of the
    // process. It plays through BaseSoundSystem::getInstance().
    static AssetManager& getInstance();

    // A manager whose sounds go to `sound` (tests use their own).
    explicit AssetManager(BaseSoundSystem& sound);
    AssetManager(const AssetManager&) = delete;
    AssetManager& operator=(const AssetManager&) = delete;

    // Fills the path tables, from the asset folders when `path` is exactly
    // one blank and from the asset list at `path` otherwise, then runs the
    // loaders over the whole tables: textures, sounds, meshes, scripts, fonts.
    void Init(const std::string& path);
    // Releases the state's assets, in key order: retires the textures,
    // clears the sound channels, unloads the plug-in modules and empties the
    // path tables. The scene list, the meshes, the sound loop flags and the
    // music tables stay. A retired texture lives on until the next Init: it
    // is taken over when that state names the same file again (consecutive
    // states often share their largest pictures), and deleted otherwise,
    // before anything new is loaded.
    void Clear();

    // Reads the scene list at SceneList::kPath into ScenePath / writes it back.
    void SceneManagerInit();
    void SceneManagerSave();

    // Registers one .png, .wav or .ttf file under its name without the
    // extension and runs that kind's loader. Other files register nothing.
    void LoadSingleAsset(const std::string& path);

    // Music lists.
    void SaveBGM(const std::string& file);
    void LoadBGM(const std::string& path);

    // The loaders, each walking its whole table in key order.
    void LoadTextures();
    void LoadSounds();
    void LoadMeshes();
    void LoadScripts();
    void LoadFonts();
    // The triangles of a parsed mesh file (empty when it has no "triNum").
    static std::vector<MeshFile::Triangle> ReadMeshFile(const rapidjson::Value& root, const std::string& name = "");

    ScenePathTable mScenePath;
    AssetPaths mPaths;
    // Texture key to OpenGL texture name (0 when the image failed to load).
    std::map<std::string, unsigned int> mTextureList;
    // File path to the texture of a state that was cleared: see Clear.
    std::map<std::string, unsigned int> mRetiredTextures;
    // Mesh key to mesh; kept across Clear, so a mesh loads once per run.
    std::map<std::string, std::shared_ptr<GraphicsMesh>> mMeshList;
    AssetPathTable mBGMPath;
    AssetFlagTable mBGMPathLoop;

private:
    // The singleton's constructor: takes the engine's sound system when it
    // is first needed, so looking at the tables opens no audio device.
    AssetManager();
    BaseSoundSystem& sound();
    // Deletes the retired textures, but those of the files the path table
    // names when `keepNamed`.
    void dropRetiredTextures(bool keepNamed);

    BaseSoundSystem* mSound = nullptr;
};

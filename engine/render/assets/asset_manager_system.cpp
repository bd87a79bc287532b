/*
 * Implements the asset manager. Init fills the path tables and runs the loaders. Clear releases a
 * state's assets and parks its textures by file path in mRetiredTextures. The next Init keeps the
 * parked textures whose files it names, runs LoadTextures, then deletes whatever is still parked,
 * so a parked texture survives only from one Clear to the next Init. The AssetManagerSys free
 * functions at the end forward to the singleton returned by getInstance.
 */
#include "render/assets/asset_manager_system.h"

#include <string>
#include <unordered_set>
#include <utility>

#include "core/platform/path.h"
#include "gameplay/scripting/scripting_system.h"
#include "render/assets/asset_list.h"
#include "render/assets/asset_manager_sys.h"
#include "render/assets/music_list.h"
#include "render/assets/scene_list.h"
#include "render/graphics/graphics_sys.h"
#include "render/sound/sound_system.h"

AssetManager& AssetManager::getInstance() {
    static AssetManager instance;
    return instance;
}

AssetManager::AssetManager() = default;

// A sound system given here is kept; sound() only fills mSound when it is still null.
AssetManager::AssetManager(BaseSoundSystem& sound) : mSound(&sound) {}

BaseSoundSystem& AssetManager::sound() {
    // The engine's sound system is looked up on first need, not in the constructor, so the table
    // accessors never touch audio.
    if (!mSound) mSound = &BaseSoundSystem::getInstance();
    return *mSound;
}

void AssetManager::Init(const std::string& path) {
    // Only a single blank selects the folder scan; an empty string still goes to AssetList::read
    // as a path.
    if (path == " ") {
        AssetList::scanFolders(mPaths);
    } else {
        AssetList::read(path, mPaths);
    }
    // The previous state's textures this state does not name go first, so
    // their memory is free before the new pictures are decoded.
    dropRetiredTextures(true);
    LoadTextures();
    // With keepNamed false this pass deletes every texture still parked after LoadTextures, so no
    // retired texture outlives Init.
    dropRetiredTextures(false);
    LoadSounds();
    LoadMeshes();
    LoadScripts();
    LoadFonts();
}

void AssetManager::Clear() {
    for (const auto& [key, texture] : mTextureList) {
        const auto path = mPaths.texture.find(key);
        // A failed load (texture 0), a file loaded under two keys (the second
        // copy) and a key no longer in the table are not kept.
        if (texture == 0) continue;
        // emplace fails when the same file path is already parked, so only the first key's texture
        // for a path is kept and the later one is deleted.
        if (path == mPaths.texture.end() || !mRetiredTextures.emplace(path->second, texture).second) {
            GraphicsSys::DeleteTexture(texture);
        }
    }
    mTextureList.clear();
    mPaths.texture.clear();

    // Calling sound() here creates the engine's sound system on first use if nothing else has.
    sound().ClearChannels();

    ScriptingSystem& scripting = ScriptingSystem::getInstance();
    // The plug-ins are unloaded by the keys of the script table, so this must run before that
    // table is cleared below.
    for (const auto& [key, path] : mPaths.script) scripting.unload(key);

    mPaths.script.clear();
    mPaths.sound.clear();
    mPaths.mesh.clear();
    mPaths.font.clear();
    mPaths.shader.clear();
}

void AssetManager::dropRetiredTextures(bool keepNamed) {
    // Holds the file paths, not the keys, of the current texture table, since retired textures are
    // parked by path.
    std::unordered_set<std::string> named;
    if (keepNamed) {
        for (const auto& [key, path] : mPaths.texture) named.insert(path);
    }
    // erase returns the next iterator, which keeps the walk valid while entries are removed.
    for (auto it = mRetiredTextures.begin(); it != mRetiredTextures.end();) {
        if (named.contains(it->first)) {
            ++it;
        } else {
            GraphicsSys::DeleteTexture(it->second);
            it = mRetiredTextures.erase(it);
        }
    }
}

void AssetManager::SceneManagerInit() { SceneList::read(SceneList::kPath, mScenePath); }

void AssetManager::SceneManagerSave() { SceneList::write(SceneList::kPath, mScenePath); }

void AssetManager::LoadSingleAsset(const std::string& path) {
    // Example: "art/hero.final.png" gives name "hero.final.png", key "hero.final" (last dot) and
    // extension "png". A name with no dot returns before anything is registered.
    const std::string file = Platform::nativePath(path);
    const std::size_t slash = file.rfind('/');
    const std::string name = slash == std::string::npos ? file : file.substr(slash + 1);
    const std::size_t dot = name.rfind('.');
    if (dot == std::string::npos) return;
    const std::string key = name.substr(0, dot);
    const std::string extension = name.substr(dot + 1);
    // The extension compare is case-sensitive, so "PNG" or "Wav" falls through every branch and
    // registers nothing.
    if (extension == "png") {
        mPaths.texture[key] = file;
        // The loader walks the whole texture table, not just the new entry.
        LoadTextures();
    } else if (extension == "wav") {
        mPaths.sound[key] = file;
        LoadSounds();
    } else if (extension == "ttf") {
        mPaths.font[key] = file;
        LoadFonts();
    }
}

void AssetManager::SaveBGM(const std::string& file) {
    // Example: "levels/forest.json" is saved to "levels/bgm/forest_bgm.json".
    MusicList::write(MusicList::savePathFor(file), mBGMPath, mBGMPathLoop);
}

void AssetManager::LoadBGM(const std::string& path) { MusicList::read(path, mBGMPath, mBGMPathLoop); }

namespace AssetManagerSys {

namespace {
AssetManager& manager() { return AssetManager::getInstance(); }
}  // namespace

// These forward to the singleton exactly as the calls in asset_manager_sys.cpp do.
void Init(const std::string& path) { manager().Init(path); }
void Clear() { manager().Clear(); }
void SceneManagerInit() { manager().SceneManagerInit(); }
void SceneManagerSave() { manager().SceneManagerSave(); }
void LoadSingleAsset(const std::string& path) { manager().LoadSingleAsset(path); }

void SaveBGM(const std::string& file) { manager().SaveBGM(file); }
void LoadBGM(const std::string& path) { manager().LoadBGM(path); }
void populateBGM(std::string key, std::string path) { manager().mBGMPath[std::move(key)] = std::move(path); }
void populateBGMLoopCondition(std::string key, bool loop) { manager().mBGMPathLoop[std::move(key)] = loop; }

std::map<unsigned char, std::map<std::string, std::string>>& ScenePath() { return manager().mScenePath; }
std::map<std::string, std::string>& TexturePath() { return manager().mPaths.texture; }
std::map<std::string, std::string>& FontPath() { return manager().mPaths.font; }
std::map<std::string, std::string>& SoundPath() { return manager().mPaths.sound; }
std::map<std::string, std::string>& MeshPath() { return manager().mPaths.mesh; }
std::map<std::string, std::string>& ScriptPath() { return manager().mPaths.script; }
std::map<std::string, unsigned int>& TextureList() { return manager().mTextureList; }
std::map<std::string, std::shared_ptr<GraphicsMesh>>& MeshList() { return manager().mMeshList; }
std::map<std::string, std::string>& BGMPath() { return manager().mBGMPath; }
std::map<std::string, bool>& BGMPathLoop() { return manager().mBGMPathLoop; }

}  // namespace AssetManagerSys

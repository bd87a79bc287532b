/*
 * Forwards each AssetManagerSys call to the AssetManager singleton, so the first call of any of
 * them creates the manager. The table accessors hand out references to the manager's own members,
 * which callers read and edit in place.
 */
#include "render/assets/asset_manager_sys.h"

#include <utility>

#include "render/assets/asset_manager.h"

namespace AssetManagerSys {

namespace {
// Every call goes through getInstance, so the function-local static is built on first use and no
// reference is cached here.
AssetManager& manager() { return AssetManager::getInstance(); }
}  // namespace

void Init(const std::string& path) { manager().Init(path); }
void Clear() { manager().Clear(); }
void SceneManagerInit() { manager().SceneManagerInit(); }
void SceneManagerSave() { manager().SceneManagerSave(); }
void LoadSingleAsset(const std::string& path) { manager().LoadSingleAsset(path); }

void SaveBGM(const std::string& file) { manager().SaveBGM(file); }
void LoadBGM(const std::string& path) { manager().LoadBGM(path); }
// operator[] inserts a missing key or overwrites its path; the loop flag is set on its own through
// populateBGMLoopCondition, so a key can have a path and no flag, which SaveBGM then writes as
// false.
void populateBGM(std::string key, std::string path) { manager().mBGMPath[std::move(key)] = std::move(path); }
void populateBGMLoopCondition(std::string key, bool loop) { manager().mBGMPathLoop[std::move(key)] = loop; }

// The references stay valid to the end of the process because the manager is a function-local
// static, but Clear empties the per-state path tables and the texture list behind them.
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

/*
 * Runs one real plug-in module inside a gtest fixture. SetUp rebuilds the entity store with its
 * component types, resets the game globals, the message host and the fake engine, and makes a
 * temporary folder. load hands the module to the scripting host; entity and plain build owners;
 * init and step drive the scripts' Init and Update. load must come before entity, and entities
 * before init or step. TearDown unloads, terminating every script before the module is freed, then
 * resets the same shared state and deletes the folder.
 */
#include "harness/plugin_scene.h"

#include <dlfcn.h>

#include <fstream>
#include <random>

#include "gameplay/scripting/base_script.h"
#include "gameplay/scripting/scripting_sys.h"
#include "render/assets/asset_manager_sys.h"

namespace {

// Widens byte by byte, which only holds for ASCII text.
std::wstring wide(const std::string& ascii) { return std::wstring(ascii.begin(), ascii.end()); }

// These globals outlive a test, so both SetUp and TearDown reset them to keep tests apart.
void resetGlobals() {
    GamePause = Minigame_Fixing = Minigame_Chopping = Minigame_Boiling = Minigame_Frying = false;
    InstructionShown = FixingAnimOngoing = isDancing = cheatMode = false;
    glitchLevel = 0;
    qelMeter = 0.0f;
    successDishCount = 0;
    tasks.clear();
    g_dt = 0.0;
    g_apptime = 0.0;
}

}  // namespace

void PluginScene::SetUp() {
    ECS.init();
    ECS.registerComponent<Default>();
    ECS.registerComponent<Transform>();
    ECS.registerComponent<Motion>();
    ECS.registerComponent<Render>();
    ECS.registerComponent<Collision>();
    ECS.registerComponent<Logic>();
    ECS.registerComponent<Sound>();
    ECS.registerComponent<Animation>();
    ECS.registerComponent<Glow>();
    ECS.registerComponent<Crop>();
    resetGlobals();
    MessageSys::clear();
    // Replaces the whole fake, dropping the previous test's records and inputs.
    fake() = FakeEngine{};
    std::random_device seed;
    // A random suffix gives each test its own folder, such as plugin_scene_12345.
    mDir = std::filesystem::temp_directory_path() / ("plugin_scene_" + std::to_string(seed()));
    std::filesystem::create_directories(mDir);
}

void PluginScene::TearDown() {
    unload();
    ECS.init();
    resetGlobals();
    MessageSys::clear();
    AssetManagerSys::ScenePath().clear();
    std::filesystem::remove_all(mDir);
}

std::string PluginScene::modulePath(const std::string& plugin) {
    return std::string(OMBRELUNE_RUN_DIR) + "/resources/scripts/" + plugin + ".so";
}

bool PluginScene::mapped(const std::string& plugin) {
    // With RTLD_NOLOAD, dlopen returns a handle only when the library is already mapped and loads
    // nothing; the handle still counts as a reference, so it is closed again.
    void* handle = dlopen(modulePath(plugin).c_str(), RTLD_NOW | RTLD_NOLOAD);
    if (!handle) return false;
    dlclose(handle);
    return true;
}

void PluginScene::load(const std::string& plugin) {
    mPlugin = plugin;
    ScriptingSys::load(plugin, wide(modulePath(plugin)));
    mLoaded = true;
}

void PluginScene::unload() {
    // Lets unload run twice (a test's own call and then TearDown) without touching a freed module.
    if (!mLoaded) return;
    for (Entity e = 0; e < MAX_ENTITIES; ++e) {
        if (!ECS.checkEntityExist(e) || !ECS.checkCompExist<Logic>(e)) continue;
        Logic& logic = ECS.getComponent<Logic>(e);
        if (!logic.mScript) continue;
        // Each script is terminated and its pointer nulled before the entities are cleared and the
        // module freed.
        logic.mScript->Terminate();
        logic.mScript = nullptr;
    }
    ECS.clearAllEntities();
    ScriptingSys::free(mPlugin);
    mLoaded = false;
}

void PluginScene::tuning(const std::string& json) {
    const std::filesystem::path file = mDir / "minigames.json";
    std::ofstream(file) << json;
    // Keyed by the current state, so a test that changes currentState must do so before calling
    // tuning, as the tutorial test does.
    AssetManagerSys::ScenePath()[fake().currentState]["Minigames"] = file.string();
}

Entity PluginScene::plain(unsigned long long flags, float x, float y) {
    const Entity e = ECS.createEntity();
    ECS.addComponent(e, Default{});
    Transform t;
    t.mPosition = Vector2D(x, y);
    t.mScale = Vector2D(1.0f, 1.0f);
    ECS.addComponent(e, t);
    Logic logic;
    logic.mOwner = e;
    logic.mTypeFlag = flags;
    ECS.addComponent(e, logic);
    return e;
}

Entity PluginScene::entity(unsigned long long flags, float x, float y) {
    const Entity e = plain(flags, x, y);
    // Names the plug-in on the owner before the host creates its script; a null script afterwards
    // fails the test, but the entity is still returned.
    ECS.getComponent<Logic>(e).mScriptName = mPlugin;
    ScriptingSys::create(mPlugin, e);
    EXPECT_NE(ECS.getComponent<Logic>(e).mScript, nullptr) << "no script from " << mPlugin;
    return e;
}

void PluginScene::animations(Entity e, const std::vector<std::string>& names) {
    Animation a;
    for (const std::string& name : names) a.mAnimationList.push_back(AnimationEntry{name, 0.0f, 20.0f, 0.0f, 10.0f});
    ECS.addComponent(e, a);
}

std::string PluginScene::animationOf(Entity e) {
    const AnimationEntry* entry = ECS.getComponent<Animation>(e).currentEntry();
    // An empty string when the Animation has no current entry.
    return entry ? entry->mName : std::string{};
}

void PluginScene::init() {
    for (Entity e = 0; e < MAX_ENTITIES; ++e) {
        if (!ECS.checkEntityExist(e) || !ECS.checkCompExist<Logic>(e)) continue;
        if (BaseScript* s = ECS.getComponent<Logic>(e).mScript) s->Init();
    }
}

void PluginScene::step(int frames) {
    for (int i = 0; i < frames; ++i) {
        // Cleared at the start of every frame, so after step(n) posted and texts hold only the
        // last frame's records.
        fake().posted.clear();
        fake().texts.clear();
        g_dt = kDt;
        // g_apptime grows by the fixed 1/60 s each frame, so 60 frames advance it one second.
        g_apptime += kDt;
        for (Entity e = 0; e < MAX_ENTITIES; ++e) {
            if (!ECS.checkEntityExist(e) || !ECS.checkCompExist<Logic>(e)) continue;
            if (BaseScript* s = ECS.getComponent<Logic>(e).mScript) s->Update();
        }
        fake().endFrame();
    }
}

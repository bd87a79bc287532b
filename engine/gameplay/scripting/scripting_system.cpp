/*
 * Hosts script plug-ins. open loads a module file and records its handle by name, and createScript
 * resolves that module's "create" symbol to make a script for an entity. Init, Update and
 * Terminate walk the entity set and call each entity's script. The singleton installs the clone
 * hook when it is built and frees every recorded module when it is destroyed, so modules stay
 * loaded until process exit unless they are unloaded by name.
 */
#include "gameplay/scripting/scripting_system.h"

#include "core/ecs/coordinator.h"
#include "core/ecs/ecs_hooks.h"
#include "core/log/logger.h"
#include "core/platform/path.h"
#include "gameplay/scripting/base_script.h"
#include "gameplay/scripting/scripting_sys.h"

namespace {

// The entity's script, or nullptr when it has no Logic or no script.
BaseScript* scriptOf(Entity e) {
    // Checking for the Logic first keeps getComponent from being reached for an entity that has
    // none.
    return ECS.checkCompExist<Logic>(e) ? ECS.getComponent<Logic>(e).mScript : nullptr;
}

}  // namespace

ScriptingSystem& ScriptingSystem::getInstance() {
    static ScriptingSystem instance;
    return instance;
}

ScriptingSystem::ScriptingSystem() {
    // Installing the hook in the constructor means it is in place as soon as anything first
    // touches the singleton.
    InstallHooks();
}

ScriptingSystem::~ScriptingSystem() {
    unloadAll();
}

void ScriptingSystem::InstallHooks() {
    // The lambda goes through getInstance rather than capturing this, so it always reaches the one
    // instance.
    ecsHooks().createScript = [](const std::string& name, Entity owner) {
        return ScriptingSystem::getInstance().createScript(name, owner);
    };
}

std::optional<std::string> ScriptingSystem::open(const std::string& name, const std::string& path) {
    // The separators are normalised before the load and before the prefix test below, so the file
    // name compared is the one the loader saw.
    const std::string file = Platform::nativePath(path);
    Platform::ModuleHandle module = Platform::loadModule(file);
    // The handle is stored before the check, so a failed load leaves the name mapped to nullptr;
    // that entry is what makes createScript return nullptr for the name.
    mModules[name] = module;
    if (module) return std::nullopt;
    // The loader's reason usually starts with the file name again.
    std::string reason = Platform::lastModuleError();
    // rfind at position 0 is a starts-with test; for example, file "a.so" with reason "a.so: no
    // such file" leaves "no such file".
    if (reason.rfind(file + ": ", 0) == 0) reason.erase(0, file.size() + 2);
    return reason;
}

void ScriptingSystem::load(std::string name, std::wstring path) {
    const std::string file = Platform::nativePath(Platform::wideToUtf8(path));
    if (const std::optional<std::string> reason = open(name, file)) {
        Logger::getLoggerType()->error("Could not load script module \"{}\" from \"{}\": {}", name, file, *reason);
    }
}

void ScriptingSystem::unload(std::string name) {
    const auto found = mModules.find(name);
    // A nullptr entry is left in place, so a failed load stays recorded until unloadAll.
    if (found == mModules.end() || !found->second) return;
    Platform::freeModule(found->second);
    // Erasing the entry after freeing it keeps a later createScript from using the freed handle.
    mModules.erase(found);
}

void ScriptingSystem::unloadAll() {
    for (const auto& [name, module] : mModules) {
        // Failed loads hold nullptr and are skipped rather than passed to freeModule.
        if (module) Platform::freeModule(module);
    }
    mModules.clear();
}

BaseScript* ScriptingSystem::createScript(const std::string& name, unsigned entity) {
    const auto found = mModules.find(name);
    if (found == mModules.end() || !found->second) return nullptr;
    // Each call resolves the symbol again and makes a new script; nothing is cached between calls.
    void* symbol = Platform::findSymbol(found->second, "create");
    if (!symbol) return nullptr;
    // The symbol is called as a ScriptFactory; the new script goes to the caller, which has to
    // store it in the entity's Logic.
    return reinterpret_cast<ScriptFactory>(symbol)(entity);
}

void ScriptingSystem::Init() {
    for (const Entity e : mEntitySet) {
        // Only scripts that exist when this runs get their Init here; a script made later does not
        // get Init from this call.
        if (BaseScript* script = scriptOf(e)) script->Init();
    }
}

void ScriptingSystem::Update() {
    for (const Entity e : mEntitySet) {
        if (BaseScript* script = scriptOf(e)) script->Update();
    }
}

void ScriptingSystem::Terminate() {
    for (const Entity e : mEntitySet) {
        BaseScript* script = scriptOf(e);
        if (!script) continue;
        // After this call the pointer must not be used again, which is why the Logic is looked up
        // anew rather than reached through script.
        script->Terminate();
        // The script deleted itself; its record may have moved meanwhile.
        if (ECS.checkCompExist<Logic>(e)) ECS.getComponent<Logic>(e).mScript = nullptr;
    }
}

namespace ScriptingSys {

void Init() { ScriptingSystem::getInstance().Init(); }
void Update() { ScriptingSystem::getInstance().Update(); }
void Terminate() { ScriptingSystem::getInstance().Terminate(); }

void load(std::string name, std::wstring path) {
    ScriptingSystem::getInstance().load(std::move(name), std::move(path));
}

void free(std::string name) { ScriptingSystem::getInstance().unload(std::move(name)); }

void create(std::string name, unsigned entity) {
    if (!ECS.checkCompExist<Logic>(entity)) return;
    if (BaseScript* script = makeScript(name, entity)) {
        ECS.getComponent<Logic>(entity).mScript = script;
    }
}

}  // namespace ScriptingSys

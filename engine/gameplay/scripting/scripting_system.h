#pragma once

#include <map>
#include <optional>
#include <string>

#include "core/ecs/system.h"
#include "core/platform/module.h"

class BaseScript;

// The scripting host: keeps the loaded script plug-ins by name, makes
// entities' scripts through a plug-in's "create" and runs the scripts of the
// entities with a Logic. Scripts delete themselves in Terminate, so they have
// to be terminated before their module is unloaded. Main thread only.
class ScriptingSystem : public System {
public:
    // Module name to module handle, ordered by name. A module that failed to
    // load is kept with a nullptr handle.
    using ModuleTable = std::map<std::string, Platform::ModuleHandle>;

    // The one instance, created on first use. At process exit it unloads
    // every module still in its table.
    static ScriptingSystem& getInstance();

    ScriptingSystem(const ScriptingSystem&) = delete;
    ScriptingSystem& operator=(const ScriptingSystem&) = delete;

    // The one module loader of the engine (the facade and the asset loader
    // both come here). Opens the module file at `path` (UTF-8, '/' or '\\'
    // as separator) under `name`, replacing (without freeing) an earlier
    // handle of that name. A module that cannot be opened is stored as
    // nullptr, so entities naming it get no script. Logs nothing: nullopt on
    // success, else the loader's reason, for the caller's one report line.
    std::optional<std::string> open(const std::string& name, const std::string& path);
    // open() for a wide path; a failure logs one error line on the game
    // logger.
    void load(std::string name, std::wstring path);
    // Frees the module loaded under `name` and forgets it; a name without a
    // loaded module is left alone.
    void unload(std::string name);
    // Frees every loaded module and forgets every name, failed loads
    // included.
    void unloadAll();

    // A new script for the entity from the "create" of the module loaded
    // under `name`; nullptr when no module is loaded under the name or it
    // has no "create".
    BaseScript* createScript(const std::string& name, unsigned entity);

    // BaseScript::Init / Update / Terminate of every entity's script, in
    // ascending id order; entities without a script are skipped. Terminate
    // clears each mScript, since the script has deleted itself.
    void Init();
    void Update();
    void Terminate();

    // The loaded modules, read-only: only load, open and unload change them.
    const ModuleTable& Modules() const { return mModules; }

    // Makes the entity store create the scripts of cloned entities here.
    void InstallHooks();

private:
    ScriptingSystem();
    ~ScriptingSystem();

    ModuleTable mModules;
};

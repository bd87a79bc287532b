#pragma once

#include <map>
#include <string>

#include "core/api/export.h"
#include "core/ecs/system.h"
#include "core/platform/module.h"

class BaseScript;

// The scripting host: keeps the loaded script plug-ins by name, makes
// entities' scripts through a plug-in's "create" and runs the scripts of the
// entities with a Logic. Scripts delete themselves in Terminate, so they have
// to be terminated before their module is unloaded. Main thread only.
class OMBRELUNE_API ScriptingSystem : public System {
public:
    // Module name to module handle, ordered by name. A module that failed to
    // load is kept with a nullptr handle.
    using ModuleTable = std::map<std::string, Platform::ModuleHandle>;

    // The one instance, created on first use. At process exit it unloads
    // every module still in its table.
    static ScriptingSystem& getInstance();

    ScriptingSystem(const ScriptingSystem&) = delete;
    ScriptingSystem& operator=(const ScriptingSystem&) = delete;

    // Loads the module at `path` under `name`, replacing (without freeing)
    // an earlier handle of that name. A module that cannot be loaded logs one
    // error line and is stored as nullptr, so entities naming it get no
    // script.
    void load(std::string name, std::wstring path);
    // Frees the module loaded under `name` and forgets it; a name without a
    // loaded module is left alone.
    void unload(std::string name);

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

    ModuleTable& Modules() { return mModules; }

    // Makes the entity store create the scripts of cloned entities here.
    void InstallHooks();

private:
    ScriptingSystem();
    ~ScriptingSystem();

    ModuleTable mModules;
};

/*
 * Forwards the scripting facade to the ScriptingSystem singleton, moving the string arguments
 * through. create adds one rule of its own: a script is made only for an entity that has a Logic
 * to hold it.
 */
#include "gameplay/scripting/scripting_sys.h"

#include <utility>

#include "core/ecs/coordinator.h"
#include "gameplay/scripting/scripting_system.h"

namespace ScriptingSys {

void Init() { ScriptingSystem::getInstance().Init(); }
void Update() { ScriptingSystem::getInstance().Update(); }
void Terminate() { ScriptingSystem::getInstance().Terminate(); }

void load(std::string name, std::wstring path) {
    ScriptingSystem::getInstance().load(std::move(name), std::move(path));
}

void free(std::string name) { ScriptingSystem::getInstance().unload(std::move(name)); }

void create(std::string name, unsigned entity) {
    // Testing first means no script is made, and so none is left without a holder, for an entity
    // that has no Logic.
    if (!ECS.checkCompExist<Logic>(entity)) return;
    if (BaseScript* script = ScriptingSystem::getInstance().createScript(name, entity)) {
        ECS.getComponent<Logic>(entity).mScript = script;
    }
}

}  // namespace ScriptingSys

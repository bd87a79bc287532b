#pragma once

#include <string>

#include "core/api/export.h"

// The scripting host's facade (see gameplay/scripting/scripting_system.h).
// A state that runs scripts calls Init after reading its entities, Update
// every frame and Terminate in its free callback, before the entities are
// cleared and before its modules are unloaded.
namespace ScriptingSys {

OMBRELUNE_API void Init();
OMBRELUNE_API void Update();
// Ends every script (each deletes itself) and clears the entities' mScript.
OMBRELUNE_API void Terminate();
// Loads the plug-in module at `path` under `name`.
OMBRELUNE_API void load(std::string name, std::wstring path);
// Unloads the module loaded under `name`.
OMBRELUNE_API void free(std::string name);
// Makes the entity's script from the module loaded under `name` and stores it
// in the entity's Logic. Nothing changes when the entity has no Logic or no
// script can be made.
OMBRELUNE_API void create(std::string name, unsigned entity);

}  // namespace ScriptingSys

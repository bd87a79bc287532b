#pragma once

#include <string>

#include "core/ecs/ecs_types.h"

class BaseScript;
struct Logic;

// Services of other engine systems that the entity store and the component
// records call. The systems that provide them install themselves here when
// they start (the layer system, the Logic message handling and the scripting
// host); until then each hook is empty and the call does nothing (or answers
// "no").
struct EcsHooks {
    // Takes the entity out of its draw-layer group (entity destruction).
    void (*eraseFromLayer)(Entity e) = nullptr;
    // Appends the entity at the end of a draw-layer group (entity cloning).
    void (*pushBackToLayer)(Entity e, unsigned group) = nullptr;
    // Whether a draw-layer group is active. With no layer system every group
    // counts as inactive.
    bool (*isLayerGroupActive)(unsigned group) = nullptr;
    // Subscribes a Logic component's owner to its message types (cloning).
    void (*subscribeLogic)(Logic& logic) = nullptr;
    // Makes a script for the owner through the "create" export of the plug-in
    // loaded under the module name; nullptr when there is none.
    BaseScript* (*createScript)(const std::string& moduleName, Entity owner) = nullptr;
};

// The one set of hooks of the process.
EcsHooks& ecsHooks();

// The one way a script is made from a module and an entity (the entity
// reader, cloning and ScriptingSys::create all come here): the createScript
// hook for `moduleName` and `owner`. nullptr when the name is empty, no hook
// is installed or the module makes none.
BaseScript* makeScript(const std::string& moduleName, Entity owner);

/*
 * Holds the process-wide hook table, created on first use, and sends script creation through its
 * createScript hook.
 */
#include "core/ecs/ecs_hooks.h"

EcsHooks& ecsHooks() {
    static EcsHooks hooks;
    return hooks;
}

BaseScript* makeScript(const std::string& moduleName, Entity owner) {
    if (moduleName.empty()) return nullptr;
    const auto create = ecsHooks().createScript;
    return create ? create(moduleName, owner) : nullptr;
}

#include "core/ecs/ecs_hooks.h"

EcsHooks& ecsHooks() {
    static EcsHooks hooks;
    return hooks;
}

/*
 * Combines the entity's own flag with its layer group's state from the hooks.
 */
#include "core/ecs/components/default.h"

#include "core/ecs/ecs_hooks.h"

bool Default::checkActive() const {
    const auto groupActive = ecsHooks().isLayerGroupActive;
    if (!groupActive || !groupActive(mLayerGroup)) return false;
    return isActive;
}

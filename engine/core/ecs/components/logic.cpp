/*
 * Builds a clone's Logic from a by-value source, so moving its name and events leaves the original
 * record intact.
 */
#include "core/ecs/components/logic.h"

#include <utility>

#include "core/ecs/ecs_hooks.h"

Logic::Logic(Entity owner, Logic source)
    : mTypeFlag(source.mTypeFlag),
      mScriptName(std::move(source.mScriptName)),
      mScript(nullptr),
      mSpecificHandler(std::move(source.mSpecificHandler)),
      mOwner(owner) {
    mScript = makeScript(mScriptName, owner);
}

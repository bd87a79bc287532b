/*
 * Hands out manager serials and passes an entity's removal to every array.
 */
#include "core/ecs/component_manager.h"

namespace {
std::uint64_t nextManagerSerial() {
    static std::uint64_t counter = 0;
    // The first serial is 1, so a type cache whose owner is still 0 never matches any manager.
    return ++counter;
}
}  // namespace

InterfaceComponentArray::~InterfaceComponentArray() = default;

ComponentManager::ComponentManager() : mSerial(nextManagerSerial()) {}

void ComponentManager::entityDestroyed(Entity e) {
    for (InterfaceComponentArray* array : mArrayList) array->onEntityRemoved(e);
}

// The one compiled copy of the store's templates for the ten records.
#include "core/ecs/coordinator.h"

// Explicit instantiations matching the extern declarations in coordinator.h, so each listed
// record's array, cache statics and store methods are compiled here.
#define OMBRELUNE_ECS_DEFINE_COMPONENT(T)                             \
    template class ComponentArray<T>;                                 \
    template struct ComponentTypeCache<T>;                            \
    template void Coordinator::registerComponent<T>();                \
    template void Coordinator::addComponent<T>(Entity, T);            \
    template T& Coordinator::getComponent<T>(Entity);                 \
    template bool Coordinator::checkCompExist<T>(Entity);             \
    template void Coordinator::removeComponent<T>(Entity);            \
    template ComponentType Coordinator::getComponentType<T>();
// A record added to the list macro is declared extern in the header and instantiated here at once.
OMBRELUNE_FOR_EACH_COMPONENT(OMBRELUNE_ECS_DEFINE_COMPONENT)
#undef OMBRELUNE_ECS_DEFINE_COMPONENT

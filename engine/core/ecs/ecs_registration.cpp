#include "core/ecs/ecs_registration.h"

#include <initializer_list>

#include "core/ecs/coordinator.h"
#include "render/sound/base_sound_system.h"

namespace {

// The signature made of the given component types' bits.
[[maybe_unused]] Signature signatureOf(std::initializer_list<ComponentType> types) {
    Signature signature;
    for (const ComponentType type : types) signature.set(type);
    return signature;
}

// Registers one system: its object, then its signature. Entries already
// present stay as they are.
template <typename T>
[[maybe_unused]] void registerSystem(T& system, Signature signature) {
    ECS.registerSystem<T>(system);
    ECS.setSystemSignature<T>(signature);
}

}  // namespace

void registerComponents() {
    ECS.init();
#define OMBRELUNE_ECS_REGISTER(T) ECS.registerComponent<T>();
    OMBRELUNE_FOR_EACH_COMPONENT(OMBRELUNE_ECS_REGISTER)
#undef OMBRELUNE_ECS_REGISTER
}

void registerSystems() {
    // Each system is added here as it joins the engine, in this order, as
    //   registerSystem(SomeSystem::getInstance(),
    //                  signatureOf({ECS.getComponentType<A>(), ECS.getComponentType<B>()}));
    // followed by its set-up step.

    // 1. LayerSystem {Default}, then its four layer groups.
    // 2. GraphicsSystem {Transform, Render}, then GraphicsSystem::Init.

    // 6. Sound: {Sound}.
    registerSystem(BaseSoundSystem::getInstance(), signatureOf({ECS.getComponentType<Sound>()}));

}
